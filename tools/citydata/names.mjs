// Short names of cities, by rule, from the official names of the divisions.

// Ethnic group names as they stand in the names of autonomous areas, before 族 or
// (for the longer ones) without it, as in 博尔塔拉蒙古自治州. 各 covers 各族.
const ETHNIC = [
  '阿昌', '白', '保安', '布朗', '布依', '朝鲜', '达斡尔', '傣', '德昂', '东乡', '侗', '独龙',
  '俄罗斯', '鄂伦春', '鄂温克', '高山', '仡佬', '哈尼', '哈萨克', '汉', '赫哲', '回', '基诺',
  '京', '景颇', '柯尔克孜', '拉祜', '黎', '傈僳', '珞巴', '满', '毛南', '门巴', '蒙古', '苗',
  '仫佬', '纳西', '怒', '普米', '羌', '撒拉', '畲', '水', '塔吉克', '塔塔尔', '土', '土家',
  '佤', '维吾尔', '乌孜别克', '锡伯', '瑶', '彝', '裕固', '藏', '壮', '各',
].sort((a, b) => b.length - a.length);

// Strips the trailing ethnic names of an autonomous area's name (its 自治州/县/旗 already
// removed): 恩施土家族苗族 -> 恩施, 伊犁哈萨克 -> 伊犁.
export function stripEthnic(stem) {
  let s = stem;
  for (;;) {
    const hit = ETHNIC.find((e) => s.endsWith(`${e}族`) || (e.length >= 2 && s.endsWith(e)));
    if (!hit) return s;
    s = s.slice(0, s.length - hit.length - (s.endsWith(`${hit}族`) ? 1 : 0));
  }
}

// Suffixes of the official names, longest first. The stem that is left must keep at
// least two characters, so that 沙市 or 东区 never shrink to a single character.
const SUFFIXES = [
  '特别行政区', '自治州', '自治县', '自治旗', '自治区', '地区', '林区', '市', '县', '区', '旗',
  '盟', '省', '乡', '镇',
];

// The stem of an official name: its type suffix and, for autonomous areas, its ethnic
// names removed; null when fewer than two characters would be left.
export function stemOf(fullName) {
  const suffix = SUFFIXES.find((s) => fullName.endsWith(s));
  if (!suffix) return null;
  let stem = fullName.slice(0, -suffix.length);
  if (suffix.startsWith('自治')) stem = stripEthnic(stem);
  return [...stem].length >= 2 ? stem : null;
}

// Names whose stem alone would name something else: 兴安 is also a county of Guangxi
// and the mountain range that 大兴安岭 is named after, so the league keeps 盟.
const KEEP_FULL = new Set(['兴安盟']);

// The city table's name for a city-level unit: 厦门市 -> 厦门, 恩施土家族苗族自治州 -> 恩施,
// 大兴安岭地区 -> 大兴安岭, 香港特别行政区 -> 香港. A stem that is the short name of
// another province keeps 州 (海南藏族自治州 -> 海南州, never mistaken for 海南省).
export function cityShortName(fullName, ownProvinceShort, provinceShortNames) {
  if (KEEP_FULL.has(fullName)) return fullName;
  const stem = stemOf(fullName);
  if (!stem) return fullName;
  if (stem !== ownProvinceShort && provinceShortNames.has(stem)) {
    return fullName.endsWith('自治州') ? `${stem}州` : fullName;
  }
  return stem;
}

// 广西壮族自治区 -> 广西, 北京市 -> 北京, 黑龙江省 -> 黑龙江.
export function provinceShortName(fullName) {
  return stemOf(fullName) ?? fullName;
}
