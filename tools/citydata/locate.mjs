// Joins cities and counties to GeoNames places: by Chinese name within the province
// first, then by pinyin; a city found by neither takes the seat GeoNames records for its
// prefecture. Whatever finds no place keeps no point.
import { stemOf } from './names.mjs';
import { asciiKey, distanceKm } from './geonames.mjs';

const FEATURE_RANK = ['PPLC', 'PPLA', 'PPLA2', 'PPLA3', 'PPL', 'PPLX', 'PPLA4'];
const rank = (p) => {
  const r = FEATURE_RANK.indexOf(p.featureCode);
  return r < 0 ? FEATURE_RANK.length : r;
};

// PPLA3 and above: places GeoNames records as seats of a county or higher; PPLA2 and
// above, of a prefecture or higher.
const SEAT_RANK = FEATURE_RANK.indexOf('PPLA3');
const CITY_RANK = FEATURE_RANK.indexOf('PPLA2');

const unique = (list) => [...new Set(list.filter(Boolean))];

// GeoNames' admin2 of a Chinese place is mostly the prefecture code of the division data
// (a few are outdated); only a regular prefecture has such a code, municipalities and
// province-run units do not.
const prefectureCode = (code) => (code && code.length === 4 ? code : null);

// Best first: a place that carries the given full name, then one of the unit's own
// prefecture, then the higher administrative rank, then the larger population.
function ordered(places, code, fullName = null) {
  const named = (p) => (fullName && p.han.includes(fullName) ? 0 : 1);
  const own = (p) => (code && p.admin2 === code ? 0 : 1);
  return [...places].sort(
    (a, b) =>
      named(a) - named(b) || own(a) - own(b) || rank(a) - rank(b) || b.population - a.population,
  );
}

// A place of the county's name outside its own prefecture is taken only this close to
// the county's city: names repeat within a province (鼓楼区 of Nanjing and of Xuzhou).
const MAX_KM_NEAR = 120;
// The farthest a county seat lies from its city's point (巴音郭楞, 那曲, 阿里), for places
// whose prefecture GeoNames does not tell.
const MAX_KM_FAR = 700;

// A town or subdistrict that shares the county's stem (南海街道 for 南海区) without
// carrying the county's own name.
function isTownshipNamesake(place, fullName, stem) {
  if (!stem || place.han.includes(fullName)) return false;
  return ['镇', '乡', '街道'].some((kind) => place.han.includes(stem + kind));
}

export class Locator {
  // currentCodes: the prefecture codes of the division data.
  constructor(index, toPinyin, currentCodes) {
    this.index = index;
    this.toPinyin = toPinyin;
    this.currentCodes = currentCodes;
  }

  // Whether GeoNames files the place under another current prefecture than `code`.
  #elsewhere(place, code) {
    return place.admin2 !== code && this.currentCodes.has(place.admin2);
  }

  #byNames(provinceKey, names) {
    return unique(unique(names).flatMap((n) => this.index.byName(provinceKey, n)));
  }

  #byPinyins(provinceKey, names) {
    const pinyins = unique(names).map((n) => this.toPinyin(n));
    return unique(unique(pinyins).flatMap((p) => this.index.byPinyin(provinceKey, p)));
  }

  // The best place that carries the city's full name, short name or stem; else the best
  // that spells it; else its prefecture's recorded seat.
  locateCity(city) {
    const stem = stemOf(city.fullName);
    const code = prefectureCode(city.code);
    // A place filed under another prefecture is another place of the same name, unless
    // it is a prefecture seat (GeoNames files 鄂州's seat under 黄冈).
    const fits = (places) =>
      ordered(
        places.filter((p) => !code || !this.#elsewhere(p, code) || p.featureCode === 'PPLA2'),
        code,
        city.fullName,
      );
    const named = fits(this.#byNames(city.provinceKey, [city.fullName, city.name, stem]));
    if (named.length) return { place: named[0], how: 'name' };
    const spelled = fits(this.#byPinyins(city.provinceKey, [city.name, stem]));
    if (spelled.length) return { place: spelled[0], how: 'pinyin' };
    const seats = code ? this.index.seatsOf(code) : [];
    return seats.length ? { place: ordered(seats, code)[0], how: 'seat' } : null;
  }

  // countyNameShared: whether another county of the province has the same name or stem.
  locateCounty(county, city, countyNameShared) {
    const stem = stemOf(county.name);
    // A place that carries the full name comes first; a shared stem alone (临夏 of
    // 临夏市 and 临夏县) tells the counties apart no better than it does the places.
    const carriesName = (p) => p.han.includes(county.name);
    // A county named after its city (南昌县 of 南昌) has a seat of its own: a place of
    // that name ranked as a prefecture seat or higher, or the city's own place unless it
    // is ranked as a county seat (甘孜's point is the seat of 甘孜县), is the city.
    const cityItself = (p) =>
      stem === city.name &&
      county.name.endsWith('县') &&
      (rank(p) <= CITY_RANK || (p === city.place && p.featureCode !== 'PPLA3'));
    const notCity = (places) => places.filter((p) => !cityItself(p));
    const candidates = notCity(this.#byNames(county.provinceKey, [county.name, stem]));
    const named = this.#pickForCounty(
      countyNameShared ? candidates.filter(carriesName) : candidates,
      city,
      (p) => !countyNameShared && !isTownshipNamesake(p, county.name, stem),
      carriesName,
    );
    if (named) return { place: named, how: 'name' };
    // The full name's pinyin too (Xixian for 息县, whose stem is too short to search).
    const byPinyin = notCity(this.#byPinyins(county.provinceKey, [stem, county.name]));
    const spelled = this.#pickForCounty(countyNameShared ? [] : byPinyin, city, null);
    return spelled ? { place: spelled, how: 'pinyin' } : null;
  }

  // A place filed under the county's own prefecture wins. Any other must lie near the
  // city's point, but a county seat matched by name (mayLieFar) whose prefecture GeoNames
  // does not tell may lie farther. A place filed under another prefecture is taken only
  // when it is a seat matched by name (territory moved between prefectures, as 简阳 from
  // 资阳 to 成都): homophones and townships of the same name abound. mayLieFar is null
  // for a pinyin match.
  #pickForCounty(places, city, mayLieFar, preferred = () => false) {
    const code = prefectureCode(city.code);
    const own = places.filter((p) => code && p.admin2 === code);
    const first = (list) => list.find(preferred) ?? list[0];
    if (own.length) return first(ordered(own, code));
    if (!city.place) return null;
    const near = places
      .map((p) => ({ p, d: distanceKm(p, city.place) }))
      .filter(({ p, d }) => {
        const elsewhere = this.#elsewhere(p, code);
        const seat = rank(p) <= SEAT_RANK;
        if (elsewhere && (!mayLieFar || !seat)) return false;
        const far = mayLieFar && !elsewhere && seat && mayLieFar(p);
        return d <= (far ? MAX_KM_FAR : MAX_KM_NEAR);
      })
      .sort((a, b) => a.d - b.d);
    return near.length ? first(near.map((x) => x.p)) : null;
  }

  // How firmly a county's own name ties it to a place: 4 the full name (in Chinese, or
  // its pinyin word by word as a Latin name: Tunxi Qu for 屯溪区, where a run-together
  // Peixian may as well be 邳县 as 沛县), 3 the stem in Chinese, 2 the place's own name
  // spells the stem, 1 an alternate Latin name does; 0 when the tie runs only through
  // the city's name (黄山区 of 黄山市, at the place named 黄山).
  claimStrength(county, city, place) {
    const stem = stemOf(county.name);
    const latin = [place.ascii, ...place.latin].map(asciiKey);
    const fullPinyin = this.toPinyin(county.name);
    const spaced = place.latin.filter((l) => l.trim().includes(' ')).map(asciiKey);
    if (place.han.includes(county.name) || spaced.includes(fullPinyin)) return 4;
    if (!stem || stem === city.name) return 0;
    if (place.han.includes(stem) && !isTownshipNamesake(place, county.name, stem)) return 3;
    const spelled = this.toPinyin(stem);
    if (spelled === city.pinyin) return 0;
    if (asciiKey(place.ascii) === spelled) return 2;
    return latin.includes(spelled) ? 1 : 0;
  }
}
