// Review aid for the readings of pinyin.mjs: for every character with several readings
// that occurs in a division name, the reading each name got. Run after changing the
// overrides or upgrading pinyin-pro, and read the list:  node review-pinyin.mjs
import { pinyin } from 'pinyin-pro';
import { loadDivisions } from './divisions.mjs';
import './pinyin.mjs';

const { cities, counties } = loadDivisions();
const names = [...new Set([...cities.map((c) => c.name), ...counties.map((c) => c.name)])];
const readingsOf = (ch) => [
  ...new Set(pinyin(ch, { multiple: true, toneType: 'none', type: 'array', v: true })),
];

const byChar = new Map();
for (const name of names) {
  const syllables = pinyin(name, { toneType: 'none', type: 'array', v: true });
  [...name].forEach((ch, i) => {
    if (readingsOf(ch).length < 2) return;
    const uses = byChar.get(ch) ?? new Map();
    uses.set(syllables[i], [...(uses.get(syllables[i]) ?? []), name]);
    byChar.set(ch, uses);
  });
}
for (const [ch, uses] of [...byChar].sort()) {
  const list = [...uses].map(([reading, ns]) => `${reading}: ${ns.join(' ')}`).join(' | ');
  console.log(`${ch} [${readingsOf(ch).join('/')}] ${list}`);
}
