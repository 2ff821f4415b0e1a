// Joins cities and counties to GeoNames places by name: Chinese name within the province
// first, then the place's own name spelling the pinyin. Whatever finds no place keeps no
// point; the seat rules of seats.mjs and the city's final point are settled in
// generate.mjs.
import { stemOf } from './names.mjs';
import { asciiKey, distanceKm } from './geonames.mjs';

const FEATURE_RANK = ['PPLC', 'PPLA', 'PPLA2', 'PPLA3', 'PPL', 'PPLX', 'PPLA4'];
export const rank = (p) => {
  const r = FEATURE_RANK.indexOf(p.featureCode);
  return r < 0 ? FEATURE_RANK.length : r;
};

// PPLA3 and above: places GeoNames records as seats of a county or higher; PPLA2 and
// above, of a prefecture or higher.
export const SEAT_RANK = FEATURE_RANK.indexOf('PPLA3');
export const CITY_RANK = FEATURE_RANK.indexOf('PPLA2');

const unique = (list) => [...new Set(list.filter(Boolean))];

// GeoNames' admin2 of a Chinese place is mostly the prefecture code of the division data
// (a few are outdated); only a regular prefecture has such a code, municipalities and
// province-run units do not. Taiwan's cities have GeoNames codes of their own.
export const prefectureCode = (code) => (code && code.length === 4 ? code : null);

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

// Two places closer than this are one spot.
export const SAME_SPOT_KM = 1;
// The claim strength at which the county's own name is on a place (claimStrength).
export const NAME_ON_PLACE = 2;

// A place of the county's name outside its own prefecture is taken only this close to
// the county's city: names repeat within a province (鼓楼区 of Nanjing and of Xuzhou).
const MAX_KM_NEAR = 120;
// The farthest a place that the second source files under no prefecture lies from the
// city's point, when matched by spelling alone.
const MAX_KM_UNFILED = 50;
// The farthest a county seat lies from its city's point (巴音郭楞, 那曲, 阿里), for places
// whose prefecture GeoNames does not tell.
const MAX_KM_FAR = 700;

// A town or subdistrict that shares the county's stem (南海街道 for 南海区) without
// carrying the county's own name.
function isTownshipNamesake(place, fullName, stem) {
  if (!stem || place.han.includes(fullName)) return false;
  return ['镇', '乡', '街道'].some((kind) => place.han.includes(stem + kind));
}

// Hong Kong, Macau and Taiwan, whose places carry traditional characters.
const READ_BY_SOUND = new Set(['HK', 'MO', 'TW']);

export class Locator {
  // facts: currentCodes, the prefecture codes of the division data and GeoNames' codes
  // of Taiwan's cities; divisionNames, every name and stem of a city or county;
  // uniqueNames, the county names no other division of China bears; cityNames, the
  // short names of all cities.
  constructor(index, toPinyin, facts) {
    this.index = index;
    this.toPinyin = toPinyin;
    this.currentCodes = facts.currentCodes;
    this.divisionNames = facts.divisionNames;
    this.uniqueNames = facts.uniqueNames;
    this.cityNames = facts.cityNames;
    // Places found by spelling alone are taken only within the county's own prefecture.
    this.ownPrefectureOnly = facts.ownPrefectureOnly ?? false;
  }

  // Whether the place carries the name, in Hong Kong, Macau and Taiwan also in the other
  // script (花蓮市 for 花莲市).
  #carries(place, name, provinceKey) {
    if (place.han.includes(name)) return true;
    if (!READ_BY_SOUND.has(provinceKey)) return false;
    const reading = this.toPinyin(name);
    return place.han.some((h) => this.toPinyin(h) === reading);
  }

  // Whether the place carries the name of a division other than these.
  #namesOtherDivision(place, ownNames) {
    return place.han.some((h) => this.divisionNames.has(h) && !ownNames.includes(h));
  }

  // Whether GeoNames files the place under another current prefecture than `code`.
  #elsewhere(place, code) {
    return place.admin2 !== code && this.currentCodes.has(place.admin2);
  }

  #byNames(provinceKey, names) {
    const found = unique(names).flatMap((n) => this.index.byName(provinceKey, n, this.toPinyin));
    return unique(found);
  }

  // Places of Hong Kong, Macau or Taiwan whose Chinese name begins with the stem, as
  // their market towns do (元朗舊墟 of 元朗区).
  #byStemPrefix(provinceKey, stem) {
    if (!READ_BY_SOUND.has(provinceKey) || !stem) return [];
    const reading = this.toPinyin(stem);
    const begins = (h) => h.length > stem.length && this.toPinyin(h).startsWith(reading);
    return this.index.inProvince(provinceKey).filter((p) => p.han.some(begins));
  }

  #byPinyins(provinceKey, names, ownNameOnly = false) {
    const pinyins = unique(unique(names).map((n) => this.toPinyin(n)));
    const find = (p) =>
      ownNameOnly ? this.index.byOwnPinyin(provinceKey, p) : this.index.byPinyin(provinceKey, p);
    return unique(pinyins.flatMap(find));
  }

  // The city's own place: a prefecture seat or higher that carries its name; else the
  // seat GeoNames records for its prefecture code; else any place that carries its name;
  // then the same by a place whose own name spells it. A place that is the town of a
  // county of the same name which is not the seat (甘孜县 of 甘孜州) never stands for the
  // city, and an alternate Latin name alone (Pu'er, an old name of 宁洱) ties nothing.
  // namesakeTown(place): whether the place may be such a town.
  locateCity(city, namesakeTown = () => false) {
    const stem = stemOf(city.fullName);
    const code = prefectureCode(city.code) ?? city.gnCode ?? null;
    // A place filed under another prefecture is another place of the same name, unless
    // it is a prefecture seat (GeoNames files 鄂州's seat under 黄冈).
    const fits = (places) =>
      ordered(
        places.filter(
          (p) =>
            (!code || !this.#elsewhere(p, code) || p.featureCode === 'PPLA2') &&
            (rank(p) <= CITY_RANK || !namesakeTown(p)),
        ),
        code,
        city.fullName,
      );
    const seats = code ? ordered(this.index.seatsOf(code), code, city.fullName) : [];
    const choose = (candidates, how) => {
      const high = candidates.filter((p) => rank(p) <= CITY_RANK);
      if (high.length) return { place: high[0], how };
      if (seats.length) return { place: seats[0], how: 'seat' };
      return candidates.length ? { place: candidates[0], how } : null;
    };
    // A stem that is another city's name (新竹 of 新竹县, which is 新竹市's) names that city.
    const own = (name) => name === city.name || !this.cityNames.has(name);
    const names = [city.fullName, city.name, stem].filter(own);
    const spelled = [city.name, stem].filter(own);
    // An alternate Latin name ties the city to a place only when the place carries no
    // other division's name: 屯城 keeps Tunchang for 屯昌, but 宁洱 is no longer 普洱.
    const byAlias = this.#byPinyins(city.provinceKey, spelled).filter(
      (p) => !this.#namesOtherDivision(p, names),
    );
    return (
      choose(fits(this.#byNames(city.provinceKey, names)), 'name') ??
      choose(fits(this.#byPinyins(city.provinceKey, spelled, true)), 'pinyin') ??
      choose(fits(byAlias), 'pinyin')
    );
  }

  // countyNameShared: whether another county of the province has the same name or stem.
  // cityPlace: the place found for the county's city, if any.
  locateCounty(county, city, cityPlace, countyNameShared) {
    const stem = stemOf(county.name);
    // A place that carries the full name comes first; a shared stem alone (临夏 of
    // 临夏市 and 临夏县) tells the counties apart no better than it does the places.
    const carriesName = (p) => this.#carries(p, county.name, county.provinceKey);
    // A county named after its city (南昌县 of 南昌) has a seat of its own: a place of
    // that name ranked as a prefecture seat or higher, or the city's own place unless it
    // is ranked as a county seat (甘孜's point is the seat of 甘孜县), is the city.
    // The city's place is found by its spot: the second source keeps its own records.
    const atCity = (p) => cityPlace && (p === cityPlace || distanceKm(p, cityPlace) < SAME_SPOT_KM);
    const cityItself = (p) =>
      stem === city.name &&
      county.name.endsWith('县') &&
      (rank(p) <= CITY_RANK || (atCity(p) && p.featureCode !== 'PPLA3'));
    // Nor does a county take its city's own place unless it is the city's seat or its own
    // name is on the place, in Chinese or as the place's own name: an old name kept as an
    // alias ties nothing (宝安 is an old name of Shenzhen, 闽侯 of Fuzhou).
    const mayTakeCity = (p) =>
      county === city.seatByRule || this.claimStrength(county, city, p) >= NAME_ON_PLACE;
    const notCity = (places) =>
      places.filter((p) => !cityItself(p) && (!atCity(p) || mayTakeCity(p)));
    const names = [county.name, stem, county.alias];
    let candidates = notCity(this.#byNames(county.provinceKey, names));
    if (!candidates.length) candidates = notCity(this.#byStemPrefix(county.provinceKey, stem));
    // GeoNames files a few places in the province whose land they lie on, not the one
    // that runs them (加格达奇区 of Heilongjiang, on Inner Mongolia's land): a county name
    // found nowhere else in China is looked up in every province.
    const mainland = !READ_BY_SOUND.has(county.provinceKey);
    if (!candidates.length && mainland && this.uniqueNames.has(county.name)) {
      candidates = notCity(this.index.byNameAnywhere(county.name));
    }
    // Only the name as written, not a reading alike, lets a place lie in another city.
    const written = (p) => p.han.includes(county.name);
    const named = this.#pickForCounty(
      countyNameShared ? candidates.filter(carriesName) : candidates,
      city,
      cityPlace,
      (p) => !countyNameShared && !isTownshipNamesake(p, county.name, stem),
      written,
    );
    if (named) return { place: named, how: 'name' };
    // The full name's pinyin too (Xixian for 息县, whose stem is too short to search).
    const spellings = [stem, county.name, county.alias];
    const byPinyin = notCity(this.#byPinyins(county.provinceKey, spellings));
    const spelled = this.#pickForCounty(countyNameShared ? [] : byPinyin, city, cityPlace, null);
    return spelled ? { place: spelled, how: 'pinyin' } : null;
  }

  // A place filed under the county's own prefecture wins. Any other must lie near the
  // city's point, but a county seat matched by name (mayLieFar) whose prefecture GeoNames
  // does not tell may lie farther. A place filed under another prefecture is taken only
  // when it is a seat matched by name (territory moved between prefectures, as 简阳 from
  // 资阳 to 成都) or carries the county's own full name (GeoNames files 加格达奇区 under
  // 呼伦贝尔): homophones and townships of the same name abound. mayLieFar is null for a
  // pinyin match.
  #pickForCounty(places, city, cityPlace, mayLieFar, preferred = () => false) {
    const code = prefectureCode(city.code) ?? city.gnCode ?? null;
    const own = places.filter((p) => code && p.admin2 === code);
    const first = (list) => list.find(preferred) ?? list[0];
    if (own.length) return first(ordered(own, code));
    if (this.ownPrefectureOnly) {
      // A place whose prefecture the second source does not tell is taken only close to
      // the city's point (Bao'an by Shenzhen, not Lanshan of 日照 for 兰山区 of 临沂).
      const near = places
        .filter((p) => !this.currentCodes.has(p.admin2) && cityPlace)
        .map((p) => ({ p, d: distanceKm(p, cityPlace) }))
        .filter(({ d }) => d <= MAX_KM_UNFILED)
        .sort((a, b) => a.d - b.d);
      return near[0]?.p ?? null;
    }
    if (!cityPlace) {
      // Where no code tells the city (Taiwan's cities whose own name GeoNames does not
      // carry), a seat matched by the county's name is taken.
      const seats = places.filter((p) => rank(p) <= SEAT_RANK && mayLieFar && mayLieFar(p));
      return !city.code && seats.length ? first(ordered(seats, null)) : null;
    }
    const near = places
      .map((p) => ({ p, d: distanceKm(p, cityPlace) }))
      .filter(({ p, d }) => {
        const elsewhere = this.#elsewhere(p, code);
        const seat = rank(p) <= SEAT_RANK || (mayLieFar && preferred(p));
        if (elsewhere && (!mayLieFar || !seat)) return false;
        const far = mayLieFar && !elsewhere && seat && mayLieFar(p);
        const farByName = mayLieFar && preferred(p) && mayLieFar(p);
        return d <= (far || farByName ? MAX_KM_FAR : MAX_KM_NEAR);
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
    const carries = (name) => this.#carries(place, name, county.provinceKey);
    if (carries(county.name) || spaced.includes(fullPinyin)) return 4;
    if (!stem || stem === city.name) return 0;
    if (carries(stem) && !isTownshipNamesake(place, county.name, stem)) return 3;
    const spelled = this.toPinyin(stem);
    if (spelled === city.pinyin) return 0;
    if (asciiKey(place.ascii) === spelled) return 2;
    return latin.includes(spelled) ? 1 : 0;
  }
}
