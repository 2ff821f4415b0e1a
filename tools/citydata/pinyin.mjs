// Pinyin of place names: lower-case ASCII, v for ü, no tones, spaces or apostrophes.
import { customPinyin, pinyin } from 'pinyin-pro';

// Readings that pinyin-pro, which has no place-name mode, gets wrong in the names of
// China's divisions (each checked against the standard reading of the place). Most are
// words as they stand in a name; the two characters are read alike in every name.
export const OVERRIDES = {
  都: 'dū', // 成都, 于都, 郫都, 昌都, 丰都, 都匀, ...: never dōu
  什: 'shí', // 喀什, 什邡, 乌什, 克什克腾, 塔什库尔干, ...: never shén
  乐亭: 'lào tíng',
  乐清: 'yuè qīng',
  民乐: 'mín lè',
  单县: 'shàn xiàn',
  六合: 'lù hé',
  召陵: 'shào líng',
  大城: 'dà chéng',
  宕昌: 'tàn chāng',
  曾都: 'zēng dū',
  万柏林: 'wàn bǎi lín',
  吴堡: 'wú bǔ',
  红寺堡: 'hóng sì bǔ',
  大埔: 'dà bù',
  大埔乡: 'dà pǔ xiāng', // of 嘉义县, read Dapu there
  尉犁: 'yù lí',
  繁峙: 'fán shì',
  穆棱: 'mù líng',
  歙县: 'shè xiàn',
  洪洞: 'hóng tóng',
  筠连: 'jūn lián',
  大箐山: 'dà qìng shān',
  蚌山: 'bèng shān',
  闵行: 'mǐn háng',
  覃塘: 'tán táng',
  调兵山: 'diào bīng shān',
  黄陂: 'huáng pí',
  蔚县: 'yù xiàn',
  珲春: 'hún chūn',
  中牟: 'zhōng móu',
  牟定: 'móu dìng',
  涡阳: 'guō yáng',
  浚县: 'xùn xiàn',
  泌阳: 'bì yáng',
};

customPinyin(OVERRIDES);

// The generator reads the same names many times over.
const readings = new Map();

export function toPinyin(name) {
  let reading = readings.get(name);
  if (reading === undefined) {
    const syllables = pinyin(name, { toneType: 'none', type: 'array', v: true, nonZh: 'removed' });
    reading = syllables.join('').toLowerCase().replace(/[^a-z]/g, '');
    readings.set(name, reading);
  }
  return reading;
}
