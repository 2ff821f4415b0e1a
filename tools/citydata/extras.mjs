// Further places of Hong Kong, Macau and Taiwan. GeoNames writes most of their places in
// English or in traditional characters, so few match a district by name; the rest still
// tell where these cities lie (元朗, 上水 and the airport are Hong Kong's, not Shenzhen's).
import { distanceKm } from './geonames.mjs';

const REGIONS = new Set(['HK', 'MO', 'TW']);
// A place this close to one already listed adds nothing.
const SAME_SPOT_KM = 1;

// The city a place of these regions belongs to: Hong Kong and Macau are one city each;
// a place of Taiwan belongs to the city whose GeoNames code it carries.
function cityFor(place, cities) {
  if (place.provinceKey === 'TW') {
    return cities.find((c) => c.provinceKey === 'TW' && c.gnCode && c.gnCode === place.admin2);
  }
  return cities.find((c) => c.provinceKey === place.provinceKey);
}

// Answers { name, city, province, latitude, longitude } for every place of the regions
// that no city or county took, named by its Chinese name or else by its city's.
export function extraPlaces(places, cities, counties) {
  const listed = [...cities, ...counties].map((r) => r.place).filter(Boolean);
  const extras = [];
  const sorted = [...places]
    .filter((p) => REGIONS.has(p.provinceKey))
    .sort((a, b) => b.population - a.population || a.latitude - b.latitude);
  for (const place of sorted) {
    const city = cityFor(place, cities);
    if (!city?.place) continue;
    if ([...listed, ...extras].some((q) => distanceKm(place, q) < SAME_SPOT_KM)) continue;
    extras.push({
      name: place.han[0] ?? city.fullName,
      city: city.name,
      province: city.province,
      latitude: place.latitude,
      longitude: place.longitude,
    });
  }
  return extras;
}
