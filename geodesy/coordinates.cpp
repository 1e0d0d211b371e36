#include "geodesy/coordinates.hpp"

#include <array>
#include <limits>

#include "geodesy/angles.hpp"
#include "geodesy/ellipsoid.hpp"
#include "geodesy/lanes.hpp"
#include "geodesy/projection.hpp"
#include "geodesy/status.hpp"

namespace zelvo {
namespace {

// a and e² of the point's ellipsoid. A system without an ellipsoid (a catalogue line that came
// before any ELG line) gives NaN, so that its results read as no number rather than as values.
void pointEllipsoid(const CCoor& point, double& a, double& e2) {
    const CElg* ellipsoid = point.sys.system != nullptr ? point.sys.system->ellipsoid : nullptr;
    if (ellipsoid != nullptr) {
        a = ellipsoid->semiMajorAxis;
        e2 = ellipsoid->eccentricitySquared;
    } else {
        a = e2 = std::numeric_limits<double>::quiet_NaN();
    }
}

// Whether a point is on the ellipsoid of a group's first point (slot 0, whose a and e2 it sets).
// A point without an ellipsoid joins no group.
bool sameEllipsoid(const CCoor& point, std::size_t slot, double& a, double& e2) {
    double pa = 0.0, pe2 = 0.0;
    pointEllipsoid(point, pa, pe2);
    if (slot == 0) {
        a = pa;
        e2 = pe2;
    }
    return pa == a && pe2 == e2;
}

// The unit a meridian offset is added in: the packed forms cannot be added digit-wise, so packed
// degrees become decimal degrees and packed hours decimal hours.
int workingUnit(int unit) {
    if (unit == kPackedDms || unit == kPackedDm) return kDecimalDegrees;
    if (unit == kPackedHms) return kDecimalHours;
    return unit;
}

// lon + sign × (the meridian's longitude), added in the working unit of lon's unit.
double shiftLongitude(double lon, int unit, const CLgo& meridian, double sign) {
    const int w = workingUnit(unit);
    const double offset = convertAngle(meridian.longitude, meridian.unit, w);
    const double value = convertAngle(lon, unit, w);
    return convertAngle(value + sign * offset, w, unit);
}

}  // namespace

const CLgo* greenwichMeridian(const Catalogue& catalogue) {
    const CLgo* found = nullptr;
    for (const auto& meridian : catalogue.meridians)
        if (meridian.number == 1) found = &meridian;
    return found;
}

bool isGreenwich(const CLgo* meridian) {
    return meridian == nullptr || meridian->number == 1;
}

int CCoor::setUnit(int newUnit) {
    lon = convertAngle(lon, unit, newUnit);
    lat = convertAngle(lat, unit, newUnit);
    unit = newUnit;
    return kStatusOk;
}

// The longitude is counted from the point's own meridian, so that meridian's offset is the one
// added (for a point on its system's default meridian, the two are the same).
int CCoor::toGreenwich() {
    lon = longitudeFromGreenwich(*this);
    return kStatusOk;
}

double longitudeFromGreenwich(const CCoor& point) {
    if (isGreenwich(point.sys.meridian)) return point.lon;
    return longitudeFromGreenwich(point.lon, point.unit, *point.sys.meridian);
}

double longitudeFromGreenwich(double lon, int unit, const CLgo& meridian) {
    return shiftLongitude(lon, unit, meridian, 1.0);
}

int CCoor::changeMeridian(const CLgo* meridian) {
    if (meridian == sys.meridian) return kStatusOk;
    toGreenwich();
    if (!isGreenwich(meridian)) lon = shiftLongitude(lon, unit, *meridian, -1.0);
    sys.meridian = meridian;
    return kStatusOk;
}

namespace {

// The point as the cartesian formulas take it: its longitude from Greenwich, in radians.
void cartesianInput(CCoor& point) {
    if (!isGreenwich(point.sys.meridian)) point.toGreenwich();
    if (point.unit != kRadians) point.setUnit(kRadians);
}

void takeCartesian(CCoor& point, const CartesianXyz& c) {
    point.x = c.x;
    point.y = c.y;
    point.z = c.z;
    point.type = kCartesian;
}

// A conversion of several points, each status at its point's index: the points of the given type
// on the first such point's ellipsoid go together (their values read, converted lane by lane,
// taken back), the others one by one (alone), and so does a lone point.
template <typename In, typename Out, typename Read, typename Lanes, typename Take, typename Alone>
void convertOnOneEllipsoid(std::span<CCoor* const> points, std::span<int> statuses, int type, Read read, Lanes lanes,
                           Take take, Alone alone) {
    if (points.size() == 1) {
        statuses[0] = alone(*points[0]);
        return;
    }
    std::array<In, kLanes> in;
    std::array<Out, kLanes> out;
    double a = 0.0, e2 = 0.0;
    inLaneGroups(
        points.size(),
        [&](std::size_t i, std::size_t slot) {
            CCoor& p = *points[i];
            if (p.type != type || !sameEllipsoid(p, slot, a, e2)) return false;
            in[slot] = read(p);
            return true;
        },
        [&](std::size_t i) { statuses[i] = alone(*points[i]); },
        [&](std::span<const std::size_t> index) {
            const std::size_t count = index.size();
            lanes(std::span<const In>(in).first(count), a, e2, std::span(out).first(count));
            for (std::size_t k = 0; k < count; ++k) {
                take(*points[index[k]], out[k]);
                statuses[index[k]] = kStatusOk;
            }
        });
}

}  // namespace

int CCoor::geographicToCartesianPoint() {
    cartesianInput(*this);
    double a = 0.0, e2 = 0.0;
    pointEllipsoid(*this, a, e2);
    takeCartesian(*this, geographicToCartesian(a, e2, lon, lat, h));
    return kStatusOk;
}

namespace {

// A cartesian point made geographic from its values, in radians from Greenwich.
void takeGeographic(CCoor& point, const GeographicLonLatH& g, const CLgo* greenwich) {
    point.lon = g.lon;
    point.lat = g.lat;
    point.h = g.h;
    point.type = kGeographic;
    point.unit = kRadians;
    point.sys.meridian = greenwich;
}

}  // namespace

int CCoor::cartesianToGeographicPoint(const CLgo* greenwich) {
    double a = 0.0, e2 = 0.0;
    pointEllipsoid(*this, a, e2);
    takeGeographic(*this, cartesianToGeographic(x, y, z, a, e2), greenwich);
    return kStatusOk;
}

namespace {

// Runs fn with the constants of projection on the point's ellipsoid: the compiled ones at hand,
// else constants computed for this call.
template <typename Fn>
int withProjection(const CPrc& projection, double a, double e2, const CompiledProjections& compiled, Fn fn) {
    if (const CompiledProjection* found = compiled.find(&projection, a, e2)) return fn(*found);
    return fn(CompiledProjection(projection, a, e2));
}

InversePosition inversePosition(const CCoor& point, const CompiledProjections& compiled) {
    InversePosition position;
    if (point.sys.projection == nullptr) {
        position.status = kStatusUnsupportedProjection;
        return position;
    }
    double a = 0.0, e2 = 0.0;
    pointEllipsoid(point, a, e2);
    LonLat g;
    position.status = withProjection(*point.sys.projection, a, e2, compiled, [&](const CompiledProjection& p) {
        return p.inverse(point.e, point.n, g);
    });
    position.lon = g.lon;
    position.lat = g.lat;
    return position;
}

}  // namespace

int takeInversePosition(CCoor& point, const InversePosition& position, const CLgo* greenwich) {
    if (position.status != kStatusOk) return position.status;
    point.lon = position.lon;
    point.lat = position.lat;
    point.unit = kRadians;
    point.type = kGeographic;
    point.sys.meridian = greenwich;
    return kStatusOk;
}

const CompiledProjection* CompiledProjections::find(const CPrc* projection, double a, double e2) const {
    for (const CompiledProjection* p : {first, second})
        if (p != nullptr && p->isFor(projection, a, e2)) return p;
    return nullptr;
}

int CCoor::projectedToGeographicPoint(const CLgo* greenwich) {
    return takeInversePosition(*this, inversePosition(*this, {}), greenwich);
}

void inversePositions(std::span<const CCoor* const> points, std::span<InversePosition> out,
                      const CompiledProjections& compiled) {
    if (points.size() == 1) {
        out[0] = inversePosition(*points[0], compiled);
        return;
    }
    // The points that share the first one's projection and ellipsoid go together; the others
    // (rare in a file of one system) one by one.
    std::array<PlaneEn, kLanes> plane;
    std::array<LonLat, kLanes> g;
    const CPrc* projection = nullptr;
    double a = 0.0, e2 = 0.0;
    inLaneGroups(
        points.size(),
        [&](std::size_t i, std::size_t slot) {
            const CCoor& p = *points[i];
            if (p.sys.projection == nullptr) return false;
            double pa = 0.0, pe2 = 0.0;
            pointEllipsoid(p, pa, pe2);
            if (slot == 0) {
                projection = p.sys.projection;
                a = pa;
                e2 = pe2;
            }
            if (p.sys.projection != projection || pa != a || pe2 != e2) return false;
            plane[slot] = {p.e, p.n};
            return true;
        },
        [&](std::size_t i) { out[i] = inversePosition(*points[i], compiled); },
        [&](std::span<const std::size_t> index) {
            const std::size_t count = index.size();
            const int status = withProjection(*projection, a, e2, compiled, [&](const CompiledProjection& p) {
                return p.inverse(std::span(plane).first(count), std::span(g).first(count));
            });
            for (std::size_t k = 0; k < count; ++k) out[index[k]] = {status, g[k].lon, g[k].lat};
        });
}

namespace {

// The point as the forward formulas take it: its longitude from Greenwich, in radians.
void forwardInput(CCoor& point) {
    if (!isGreenwich(point.sys.meridian)) point.toGreenwich();
    point.setUnit(kRadians);
    point.projectionError = false;
}

// The point made projected from what the forward formulas gave: their status and values. The
// equal-area projection has no point scale factor and no convergence: both are reported as 0
// (k = 1, γ = 0).
int takeProjected(CCoor& point, const CPrc* projection, int status, const ProjectedPoint& out) {
    if (status != kStatusOk) {
        point.projectionError = true;
        status = kStatusUnsupportedProjection;
    } else {
        point.e = out.plane.e;
        point.n = out.plane.n;
        point.alteration = out.scale.k;
        point.convergence = out.scale.gamma;
    }
    point.type = kProjected;
    if (!point.projectionError) {
        point.alteration = (point.alteration - 1.0) * 1000000.0;
        point.convergenceUnit = projection->unit;
        point.convergence = convertAngle(point.convergence, kRadians, projection->unit);
    }
    return status;
}

}  // namespace

int geographicToProjected(CCoor& point, const CPrc* projection, const CompiledProjections& compiled) {
    forwardInput(point);
    double a = 0.0, e2 = 0.0;
    pointEllipsoid(point, a, e2);
    ProjectedPoint out;
    const int status = projection == nullptr
                           ? kStatusUnsupportedProjection
                           : withProjection(*projection, a, e2, compiled, [&](const CompiledProjection& p) {
                                 return p.forward(point.lon, point.lat, out);
                             });
    return takeProjected(point, projection, status, out);
}

int toCartesian(CCoor& point, const CLgo* greenwich, const CompiledProjections& compiled) {
    int status = kStatusOk;
    if (point.type == kProjected)
        status = takeInversePosition(point, inversePosition(point, compiled), greenwich);
    if (status == kStatusOk && point.type == kGeographic) status = point.geographicToCartesianPoint();
    point.type = kCartesian;
    return status;
}

void toCartesian(std::span<CCoor* const> points, std::span<int> statuses, const CLgo* greenwich,
                 const CompiledProjections& compiled) {
    convertOnOneEllipsoid<GeographicLonLatH, CartesianXyz>(
        points, statuses, kGeographic,
        [](CCoor& p) {
            cartesianInput(p);
            return GeographicLonLatH{p.lon, p.lat, p.h};
        },
        [](std::span<const GeographicLonLatH> in, double a, double e2, std::span<CartesianXyz> out) {
            geographicsToCartesian(a, e2, in, out);
        },
        takeCartesian, [&](CCoor& p) { return toCartesian(p, greenwich, compiled); });
}

int toGeographic(CCoor& point, const CLgo* greenwich, const CompiledProjections& compiled) {
    if (point.type == kCartesian) return point.cartesianToGeographicPoint(greenwich);
    if (point.type == kProjected) return takeInversePosition(point, inversePosition(point, compiled), greenwich);
    return kStatusOk;
}

void toGeographic(std::span<CCoor* const> points, std::span<int> statuses, const CLgo* greenwich,
                  const CompiledProjections& compiled) {
    convertOnOneEllipsoid<CartesianXyz, GeographicLonLatH>(
        points, statuses, kCartesian, [](const CCoor& p) { return CartesianXyz{p.x, p.y, p.z}; },
        [](std::span<const CartesianXyz> in, double a, double e2, std::span<GeographicLonLatH> out) {
            cartesiansToGeographic(in, a, e2, out);
        },
        [greenwich](CCoor& p, const GeographicLonLatH& g) { takeGeographic(p, g, greenwich); },
        [&](CCoor& p) { return toGeographic(p, greenwich, compiled); });
}

// A projected point whose own projection cannot be inverted is left as it is: projecting its stale
// geographic values would give a plausible but wrong result.
int toProjected(CCoor& point, const CPrc* projection, const CLgo* greenwich, const CompiledProjections& compiled) {
    int status = toGeographic(point, greenwich, compiled);
    if (status != kStatusOk) return status;
    status = geographicToProjected(point, projection, compiled);
    point.sys.projection = projection;
    return status;
}

void toProjected(std::span<CCoor* const> points, std::span<const CPrc* const> projections, std::span<int> statuses,
                 const CLgo* greenwich, const CompiledProjections& compiled) {
    if (points.size() == 1) {
        statuses[0] = toProjected(*points[0], projections[0], greenwich, compiled);
        return;
    }
    // The points whose projection and ellipsoid are the first such point's, with compiled
    // constants, go together; the others one by one.
    std::array<LonLat, kLanes> g;
    std::array<ProjectedPoint, kLanes> out;
    const CompiledProjection* together = nullptr;
    inLaneGroups(
        points.size(),
        [&](std::size_t i, std::size_t slot) {
            CCoor& p = *points[i];
            statuses[i] = toGeographic(p, greenwich, compiled);
            if (statuses[i] != kStatusOk || projections[i] == nullptr) return false;
            double a = 0.0, e2 = 0.0;
            pointEllipsoid(p, a, e2);
            const CompiledProjection* found = compiled.find(projections[i], a, e2);
            if (found == nullptr || (slot > 0 && found != together)) return false;
            together = found;
            forwardInput(p);
            g[slot] = {p.lon, p.lat};
            return true;
        },
        [&](std::size_t i) {
            if (statuses[i] != kStatusOk) return;
            statuses[i] = geographicToProjected(*points[i], projections[i], compiled);
            points[i]->sys.projection = projections[i];
        },
        [&](std::span<const std::size_t> index) {
            const int status = together->forward(std::span(g).first(index.size()), std::span(out).first(index.size()));
            for (std::size_t k = 0; k < index.size(); ++k) {
                CCoor& p = *points[index[k]];
                statuses[index[k]] = takeProjected(p, projections[index[k]], status, out[k]);
                p.sys.projection = projections[index[k]];
            }
        });
}

int CCoor::geographicToProjectedPoint(const CPrc* projection) { return geographicToProjected(*this, projection, {}); }
int CCoor::toCartesian(const CLgo* greenwich) { return zelvo::toCartesian(*this, greenwich, {}); }
int CCoor::toGeographic(const CLgo* greenwich) { return zelvo::toGeographic(*this, greenwich, {}); }
int CCoor::toProjected(const CPrc* projection, const CLgo* greenwich) {
    return zelvo::toProjected(*this, projection, greenwich, {});
}

}  // namespace zelvo
