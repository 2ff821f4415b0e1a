// Settles the points that single matches leave open: places several counties claim,
// the last county seat of a prefecture, and each city's point against its seat county.
import { stemOf } from './names.mjs';
import { distanceKm } from './geonames.mjs';
import { CITY_RANK, SEAT_RANK, prefectureCode, rank } from './locate.mjs';
import { SEATS } from './seats.mjs';

// A city point this far from its seat county's point is another place (甘孜县's town for
// 甘孜州): the seat county's point stands for the city.
export const MAX_SEAT_KM = 50;
// A seat county whose point lies farther than this from its city's seat, but within
// MAX_SEAT_KM, is a namesake nearby (the old town of 噶尔 for 狮泉河): the county
// takes the city's seat.
const SEAT_ALIGN_KM = 10;
// The farthest a seat county's point may lie from the city's point when neither list
// nor name tells the seat.
const NEAREST_SEAT_KM = 15;
// A place GeoNames files under a prefecture that nobody claims stands for that city when
// it is a town at least this large and nothing else places the city (Bayan Nur).
const LARGE_TOWN = 100_000;

// The seat county by list or name: the listed one, else the county-level city or district
// named like the city (楚雄市 of 楚雄彝族自治州; never a county such as 湘潭县).
export function seatByRule(city, counties) {
  const listed = SEATS[city.fullName];
  if (listed) {
    const seat = counties.find((k) => k.name === listed);
    if (!seat) throw new Error(`seat ${listed} of ${city.fullName} is not among its counties`);
    return seat;
  }
  const stem = stemOf(city.fullName);
  const named = counties.filter(
    (k) => stemOf(k.name) === stem && (k.name.endsWith('市') || k.name.endsWith('区')),
  );
  return named.length === 1 ? named[0] : null;
}

// Whether a place found by the city's name is the town of a county of the same name
// that is not the seat (甘孜县 of 甘孜藏族自治州): a county seat or township, or a place
// that carries the county's name, unless it carries the city's full name (承德市).
export function namesakeTownTest(city, counties, seat) {
  const stem = stemOf(city.fullName) ?? city.name;
  const namesakes = counties.filter((k) => k !== seat && stemOf(k.name) === stem);
  if (!namesakes.length) return () => false;
  return (place) =>
    !place.han.includes(city.fullName) &&
    (['PPLA3', 'PPLA4'].includes(place.featureCode) ||
      namesakes.some((k) => place.han.includes(k.name)));
}

// A place that several counties claim (GeoNames keeps old names as aliases: Jiangling for
// the seat of 荆州) stays with the one whose name ties it firmly, by Chinese name or the
// place's own name; the others, and all of them when none does, lose it.
export function settleSharedPlaces(countyRows, cityOf, locator) {
  const claims = new Map();
  for (const k of countyRows.filter((row) => row.place)) {
    claims.set(k.place, [...(claims.get(k.place) ?? []), k]);
  }
  for (const rivals of [...claims.values()].filter((list) => list.length > 1)) {
    const strength = (k) => locator.claimStrength(k, cityOf(k), k.place);
    const ranked = [...rivals].sort((a, b) => strength(b) - strength(a));
    const keep = strength(ranked[0]) >= 2 && strength(ranked[0]) > strength(ranked[1]);
    for (const k of keep ? ranked.slice(1) : ranked) k.place = null;
  }
}

// A county seat this close to a place a county took is that county's town under another
// name (勐焕 of 芒市).
const SAME_TOWN_KM = 20;

// When all counties of a prefecture but one have found their place and GeoNames files
// exactly one other county seat under the prefecture that none of them took, that seat
// is the last county's (建塘 for 香格里拉市, whose name GeoNames writes only in English;
// 章凤 for 陇川县).
export function pairLastSeat(city, counties, places, claimed) {
  const code = prefectureCode(city.code);
  const open = counties.filter((k) => !k.place);
  if (!code || open.length !== 1) return null;
  const taken = counties.map((k) => k.place).filter(Boolean);
  const free = places.filter(
    (p) =>
      p.admin2 === code &&
      rank(p) <= SEAT_RANK &&
      rank(p) > CITY_RANK &&
      !claimed.has(p) &&
      p !== city.found?.place &&
      taken.every((q) => distanceKm(p, q) > SAME_TOWN_KM),
  );
  if (free.length !== 1) return null;
  open[0].place = free[0];
  open[0].how = 'last seat';
  return open[0];
}

// The seat county when neither list nor name tells it: the county at the city's place,
// else one that GeoNames marks as a prefecture seat too (汉滨区 of 安康), else the county
// nearest the city's point.
function seatByPlace(city, counties, place) {
  const code = prefectureCode(city.code);
  const own = counties.filter((k) => k.place);
  const at = own.find((k) => k.place === place);
  if (at) return at;
  const alsoSeat = own.find((k) => code && k.place.admin2 === code && rank(k.place) <= CITY_RANK);
  if (alsoSeat) return alsoSeat;
  const near = own
    .map((k) => ({ k, d: distanceKm(k.place, place) }))
    .filter(({ d }) => d <= NEAREST_SEAT_KM)
    .sort((a, b) => a.d - b.d);
  return near[0]?.k ?? null;
}

// The largest town GeoNames files under the prefecture that no county took.
function largeUnclaimedTown(city, places, claimed) {
  const code = prefectureCode(city.code);
  if (!code) return null;
  const towns = places
    .filter((p) => p.admin2 === code && !claimed.has(p) && p.population >= LARGE_TOWN)
    .sort((a, b) => b.population - a.population);
  return towns[0] ?? null;
}

// The city's point: its own place, checked against its seat county's point; else the
// seat county's; else a place of the second source by the city's or the seat's name;
// else the largest unclaimed town of its prefecture. Sets city.place, city.pointSource
// and city.seat; may move the seat county to the city's seat.
export function settleCityPoint(city, counties, { second, places, claimed }) {
  const found = city.found?.place ?? null;
  const seat = city.seatByRule ?? (found ? seatByPlace(city, counties, found) : null);
  city.seat = seat;
  const set = (place, how) => {
    city.place = place;
    city.pointSource = how;
  };
  if (found && seat?.place) {
    const d = distanceKm(found, seat.place);
    if (d > MAX_SEAT_KM) return set(seat.place, 'seat county');
    if (d > SEAT_ALIGN_KM) {
      seat.place = found;
      seat.how = 'city seat';
    }
    return set(found, city.found.how);
  }
  if (found) return set(found, city.found.how);
  if (seat?.place) return set(seat.place, 'seat county');
  const byName = second.locateCity(city);
  if (byName) return set(byName.place, 'second source');
  if (seat) {
    const bySeat = second.locateCounty(seat, city, null, false);
    if (bySeat) {
      seat.place = bySeat.place;
      seat.how = 'second source';
      return set(bySeat.place, 'seat county');
    }
  }
  const town = largeUnclaimedTown(city, places, claimed);
  return set(town, town ? 'town' : null);
}
