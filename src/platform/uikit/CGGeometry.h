#pragma once

// Geometry values of the view layer, in points. The origin is the top left
// corner and y grows downwards, as on the phone platform.
struct CGPoint {
  double x = 0;
  double y = 0;
  bool operator==(const CGPoint&) const = default;
};

struct CGSize {
  double width = 0;
  double height = 0;
  bool operator==(const CGSize&) const = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
  bool operator==(const CGRect&) const = default;
};

inline constexpr CGRect CGRectZero{};

inline CGRect CGRectMake(double x, double y, double width, double height) {
  return CGRect{{x, y}, {width, height}};
}
inline double CGRectGetMinX(const CGRect& r) {
  return r.origin.x;
}
inline double CGRectGetMinY(const CGRect& r) {
  return r.origin.y;
}
inline double CGRectGetMaxX(const CGRect& r) {
  return r.origin.x + r.size.width;
}
inline double CGRectGetMaxY(const CGRect& r) {
  return r.origin.y + r.size.height;
}
inline double CGRectGetMidX(const CGRect& r) {
  return r.origin.x + r.size.width / 2;
}
inline double CGRectGetMidY(const CGRect& r) {
  return r.origin.y + r.size.height / 2;
}
inline double CGRectGetWidth(const CGRect& r) {
  return r.size.width;
}
inline double CGRectGetHeight(const CGRect& r) {
  return r.size.height;
}

// Half-open on the far edges, so that adjacent rectangles never both contain a point.
inline bool CGRectContainsPoint(const CGRect& r, const CGPoint& p) {
  return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) &&
         p.y < CGRectGetMaxY(r);
}

// Whether `inner` lies wholly within `outer`.
inline bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  return CGRectGetMinX(inner) >= CGRectGetMinX(outer) &&
         CGRectGetMaxX(inner) <= CGRectGetMaxX(outer) &&
         CGRectGetMinY(inner) >= CGRectGetMinY(outer) &&
         CGRectGetMaxY(inner) <= CGRectGetMaxY(outer);
}

inline bool CGRectIsEmpty(const CGRect& r) {
  return !(r.size.width > 0 && r.size.height > 0);
}

// The common part of two rectangles; an empty rectangle when they do not meet.
inline CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  const double left = CGRectGetMinX(a) > CGRectGetMinX(b) ? CGRectGetMinX(a) : CGRectGetMinX(b);
  const double top = CGRectGetMinY(a) > CGRectGetMinY(b) ? CGRectGetMinY(a) : CGRectGetMinY(b);
  const double right = CGRectGetMaxX(a) < CGRectGetMaxX(b) ? CGRectGetMaxX(a) : CGRectGetMaxX(b);
  const double bottom = CGRectGetMaxY(a) < CGRectGetMaxY(b) ? CGRectGetMaxY(a) : CGRectGetMaxY(b);
  if (right <= left || bottom <= top) {
    return CGRectZero;
  }
  return CGRect{{left, top}, {right - left, bottom - top}};
}

inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
  return !CGRectIsEmpty(CGRectIntersection(a, b));
}
