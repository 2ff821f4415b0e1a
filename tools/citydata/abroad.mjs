// Places abroad that bound China's places for the reverse geocoder: a point nearer to one
// of them than to any place of China is no place of China. Only those near enough to
// matter are kept, thinned the farther they lie from China.
import { distanceKm } from './geonames.mjs';

// Places abroad farther than this from every place of China can never be nearer to a
// point that a place of China would name (the geocoder's farthest reach is 450 km).
const MAX_KM_FROM_CHINA = 500;
// A place abroad is dropped when a kept one lies within this share of its distance from
// China: near the border every place counts, far from it one in a region does.
const THINNING = 0.25;
// A place abroad this close to a place of China is the same spot under two claims (Hoàng
// Sa for 三沙's seat on Woody Island); the division data's place stands. Towns facing each
// other across a border river (丹东 and Sinuiju) lie farther apart.
const SAME_SPOT_KM = 1;

// Nearest-point search over a fixed list, bucketed by whole degrees.
class Grid {
  constructor(points) {
    this.cells = new Map();
    for (const p of points) {
      const key = this.#key(Math.floor(p.latitude), Math.floor(p.longitude));
      const list = this.cells.get(key) ?? [];
      list.push(p);
      this.cells.set(key, list);
    }
  }

  #key(lat, lon) {
    return `${lat}|${lon}`;
  }

  // The distance to the nearest point within maxKm, or Infinity.
  nearestKm(point, maxKm) {
    const lat0 = Math.floor(point.latitude);
    const lon0 = Math.floor(point.longitude);
    // A degree of latitude is 111 km; of longitude, less, down to about 55 km at 60°.
    const rings = Math.ceil(maxKm / 55) + 1;
    let best = Infinity;
    for (let ring = 0; ring <= rings; ring++) {
      if (best < (ring - 1) * 55) break;
      for (let dLat = -ring; dLat <= ring; dLat++) {
        for (let dLon = -ring; dLon <= ring; dLon++) {
          if (Math.max(Math.abs(dLat), Math.abs(dLon)) !== ring) continue;
          for (const q of this.cells.get(this.#key(lat0 + dLat, lon0 + dLon)) ?? []) {
            best = Math.min(best, distanceKm(point, q));
          }
        }
      }
    }
    return best <= maxKm ? best : Infinity;
  }
}

// The witnesses: { name, country, latitude, longitude } in GeoNames order.
// chinesePoints: every point the gazetteer lists for China.
export function selectWitnesses(abroad, chinesePoints) {
  const china = new Grid(chinesePoints);
  const near = abroad
    .map((p) => ({ p, d: china.nearestKm(p, MAX_KM_FROM_CHINA) }))
    .filter(({ d }) => d >= SAME_SPOT_KM && d < Infinity)
    .sort((a, b) => a.d - b.d || a.p.id - b.p.id);
  const kept = [];
  const keptGrid = new Map();
  const cellOf = (p) => `${Math.floor(p.latitude)}|${Math.floor(p.longitude)}`;
  for (const { p, d } of near) {
    const radius = d * THINNING;
    const lat0 = Math.floor(p.latitude);
    const lon0 = Math.floor(p.longitude);
    const span = Math.ceil(radius / 55) + 1;
    let covered = false;
    for (let dLat = -span; dLat <= span && !covered; dLat++) {
      for (let dLon = -span; dLon <= span && !covered; dLon++) {
        const list = keptGrid.get(`${lat0 + dLat}|${lon0 + dLon}`) ?? [];
        covered = list.some((q) => distanceKm(p, q) < radius);
      }
    }
    if (covered) continue;
    kept.push(p);
    keptGrid.set(cellOf(p), [...(keptGrid.get(cellOf(p)) ?? []), p]);
  }
  return kept
    .sort((a, b) => a.id - b.id)
    .map((p) => ({
      name: p.ascii,
      country: p.country,
      latitude: p.latitude,
      longitude: p.longitude,
    }));
}
