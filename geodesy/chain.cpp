#include "geodesy/chain.hpp"

#include <algorithm>
#include <array>

#include "geodesy/angles.hpp"
#include "geodesy/coordinates.hpp"
#include "geodesy/datum.hpp"
#include "geodesy/precision.hpp"
#include "geodesy/status.hpp"

namespace zelvo {
namespace {

constexpr double kExtentTolerance = 1e-10;

bool inside(const CZone& zone, const CCoor& geographic) {
    return zone.min.lat - kExtentTolerance <= geographic.lat && geographic.lat <= zone.max.lat + kExtentTolerance &&
           zone.min.lon - kExtentTolerance <= geographic.lon && geographic.lon <= zone.max.lon + kExtentTolerance;
}

// The geoid term at a point made geographic in decimal degrees; also records its precision.
double undulationAt(GeoidSource& geoid, CCoor& w) {
    w.setUnit(kDecimalDegrees);
    int precision = 0;
    const double n = geoid.undulation(w.lon, w.lat, w.h, precision);
    w.geoidPrecisionCode = precision;
    return n;
}

bool geoidApplies(const GeoidSource* geoid, int system) {
    return geoid != nullptr && geoid->usable() && geoid->systemNumber() == system;
}

}  // namespace

bool extentContains(const CZone& zone, const CCoor& point, const CLgo* greenwich) {
    CCoor copy = point;
    copy.toGeographic(greenwich);
    if (copy.unit != zone.min.unit) copy.setUnit(zone.min.unit);
    return inside(zone, copy);
}

namespace {

// The point as the extent tests read it: geographic, its longitude counted from Greenwich.
CCoor extentView(const CCoor& point, const CLgo* greenwich) {
    CCoor view = point;
    view.toGeographic(greenwich);
    if (!isGreenwich(view.sys.meridian)) view.toGreenwich();
    return view;
}

// The position an extent test reads, converted from extent unit to extent unit as it goes, the
// way CCoor::setUnit converts.
struct ExtentPosition {
    double lon, lat;
    int unit;
    void setUnit(int newUnit) {
        lon = convertAngle(lon, unit, newUnit);
        lat = convertAngle(lat, unit, newUnit);
        unit = newUnit;
    }
};

bool insideBounds(const ExtentBounds& zone, const ExtentPosition& p) {
    return zone.minLat - kExtentTolerance <= p.lat && p.lat <= zone.maxLat + kExtentTolerance &&
           zone.minLon - kExtentTolerance <= p.lon && p.lon <= zone.maxLon + kExtentTolerance;
}

ExtentBounds boundsOf(const CZone& zone) {
    return {zone.min.unit, zone.prcNumber, zone.min.lon, zone.min.lat, zone.max.lon, zone.max.lat};
}

// The status over the extents of the point's system, in list order, for a position made by
// extentView (its unit follows the extents').
template <typename Zones>
int statusOver(const Zones& zones, ExtentPosition& view, const CPrc* projection) {
    int result = 0;
    for (const ExtentBounds& zone : zones) {
        if (view.unit != zone.unit) view.setUnit(zone.unit);
        if (!insideBounds(zone, view)) continue;
        if (projection == nullptr) {
            result = 1;
        } else if (zone.prcNumber == 0) {
            result = 1;
        } else if (zone.prcNumber == projection->number) {
            return 2;
        }
    }
    return result;
}

std::vector<ExtentBounds> zonesOf(const std::deque<CZone>& extents, int system) {
    std::vector<ExtentBounds> zones;
    for (const CZone& zone : extents)
        if (zone.regNumber == system) zones.push_back(boundsOf(zone));
    return zones;
}

ExtentPosition positionOf(const CCoor& view) { return {view.lon, view.lat, view.unit}; }

}  // namespace

int extentStatus(const std::deque<CZone>& extents, const CCoor& point, const Catalogue& catalogue) {
    if (extents.empty()) return 1;
    ExtentPosition view = positionOf(extentView(point, greenwichMeridian(catalogue)));
    return statusOver(zonesOf(extents, systemNumber(point)), view, point.sys.projection);
}

ExtentResult testExtents(const CCoor& point, const Catalogue& catalogue) {
    return testExtents(point, point, catalogue);
}

ExtentResult testExtents(const CCoor& point, const CCoor& geographic, const Catalogue& catalogue) {
    return ExtentTest(catalogue, point).test(point, geographic);
}

ExtentTest::ExtentTest(const Catalogue& catalogue, const CCoor& point)
    : catalogue_(catalogue),
      greenwich_(greenwichMeridian(catalogue)),
      type_(point.type),
      system_(systemNumber(point)),
      projection_(point.sys.projection),
      noProjectionExtents_(catalogue.projectionExtents.empty()),
      noSystemExtents_(catalogue.systemExtents.empty()),
      projectionZones_(zonesOf(catalogue.projectionExtents, system_)),
      systemZones_(zonesOf(catalogue.systemExtents, system_)) {
    // When every extent of the system is in one unit, the position is converted once and never
    // again, so the extents of other projections, which decide nothing, can be left out.
    bool oneUnit = true;
    const ExtentBounds* first = nullptr;
    for (const auto* zones : {&projectionZones_, &systemZones_})
        for (const ExtentBounds& zone : *zones) {
            if (first == nullptr) first = &zone;
            oneUnit = oneUnit && zone.unit == first->unit;
        }
    if (oneUnit && projection_ != nullptr) {
        for (auto* zones : {&projectionZones_, &systemZones_})
            std::erase_if(*zones, [this](const ExtentBounds& zone) {
                return zone.prcNumber != 0 && zone.prcNumber != projection_->number;
            });
    }
}

ExtentResult ExtentTest::test(const CCoor& point, const CCoor& geographic) const {
    if (geographic.type == kGeographic)
        return test(point,
                    GeographicPosition{geographic.lon, geographic.lat, geographic.unit, geographic.sys.meridian});
    const CCoor view = extentView(geographic, greenwich_);
    return test(point, GeographicPosition{view.lon, view.lat, view.unit, nullptr});
}

ExtentResult ExtentTest::test(const CCoor& point, const GeographicPosition& geographic) const {
    if (point.type != type_ || systemNumber(point) != system_ || point.sys.projection != projection_)
        return ExtentTest(catalogue_, point).test(point, geographic);
    // One conversion of the point serves both lists: its longitude counted from Greenwich.
    ExtentPosition view{geographic.lon, geographic.lat, geographic.unit};
    if (!isGreenwich(geographic.meridian))
        view.lon = longitudeFromGreenwich(geographic.lon, geographic.unit, *geographic.meridian);
    if (type_ == kProjected && (noProjectionExtents_ ? 1 : statusOver(projectionZones_, view, projection_)) != 2)
        return ExtentResult::OutsideProjection;
    if ((noSystemExtents_ ? 1 : statusOver(systemZones_, view, projection_)) == 0) return ExtentResult::OutsideSystem;
    return ExtentResult::Inside;
}

void DatumShift::applyAll(std::span<CCoor* const> points, std::span<const CSysCoor* const> arrivals,
                          std::span<int> statuses) const {
    for (std::size_t i = 0; i < points.size(); ++i) statuses[i] = apply(*points[i], *arrivals[i]);
}

int StandardShift::apply(CCoor& point, const CSysCoor& arrival) const {
    return standardTransform(point, arrival, record_, catalogue_, steps_.greenwich, steps_.projections);
}

void StandardShift::applyAll(std::span<CCoor* const> points, std::span<const CSysCoor* const> arrivals,
                             std::span<int> statuses) const {
    standardTransforms(points, arrivals, statuses, record_, catalogue_, steps_.greenwich, steps_.projections);
}

int standardPointTransform(const CCoor& departure, CCoor& arrival, const Catalogue& catalogue, GeoidSource* geoid) {
    const ChainSteps steps{greenwichMeridian(catalogue), {}};
    const ResolvedSimilarity record = resolveStandardTransformation(departure.sys.system, arrival.sys.system, catalogue);
    const StandardShift shift(catalogue, record, steps);
    return pointTransform(departure, arrival, steps, geoid, shift);
}

namespace {

// What a point's arrival describes, read before the point takes its place (the chain then works
// on the arrival itself, without a copy of its own), and what the chain keeps of the point
// between its stages.
struct ChainLane {
    int arrivalType = 0, arrivalUnit = 0, mode = 0;
    CSysCoor target;
    double n = 0.0;
    // A point outside the geoid's usable nodes on the departure side stays so on the arrival side.
    bool outsideGeoid = false;
};

// The first stage: the arrival takes the departure's place, its height set from the geoid and
// the vertical mode. Returns the status so far.
int chainBegin(ChainLane& l, const CCoor& departure, CCoor& w, GeoidSource* geoid, const ChainSteps& steps) {
    l.arrivalType = w.type;
    l.arrivalUnit = w.unit;
    l.target = w.sys;
    w = departure;
    l.mode = w.verticalMode;
    int status = kStatusOk;
    if (geoidApplies(geoid, systemNumber(w))) {
        status = toGeographic(w, steps.greenwich, steps.projections);
        l.n = undulationAt(*geoid, w);
        l.outsideGeoid = w.geoidPrecisionCode == kOutsideGeoidGrid;
        // Outside the geoid's usable nodes no altitude is computed, as outside every geoid grid.
        if (l.mode == kEllipsoidalHeight && !l.outsideGeoid) w.altitude = w.h - l.n;
    }
    if (l.mode == kAltitude) w.h = l.n + w.altitude;
    else if (l.mode == kNoVertical) w.h = l.n;
    return status;
}

// The stage after the datum shift and the geographic form: the arrival's geoid term, and the
// position the arrival extent test reads.
void chainArrivalGeoid(const ChainLane& l, CCoor& w, GeoidSource* geoid, GeographicPosition& position) {
    if (geoidApplies(geoid, systemNumber(l.target))) {
        const double n = undulationAt(*geoid, w);
        if (l.outsideGeoid || w.geoidPrecisionCode == kOutsideGeoidGrid) w.geoidPrecisionCode = kOutsideGeoidGrid;
        else if (l.mode == kEllipsoidalHeight) w.altitude = w.h - n;
        else if (l.mode == kAltitude) w.h = w.altitude + n;
    }
    // Without a vertical value the point keeps the height the datum shift gave it: a point of a
    // two-dimensional system, taken on its ellipsoid, is where the similarity puts it.
    position = {w.lon, w.lat, w.unit, w.sys.meridian};
}

// The last stage: the arrival's type, unit and meridian. Returns its status.
int chainArrivalType(const ChainLane& l, CCoor& w, const ChainSteps& steps) {
    switch (l.arrivalType) {
        case kCartesian: return toCartesian(w, steps.greenwich, steps.projections);
        case kGeographic:
            w.setUnit(l.arrivalUnit);
            w.changeMeridian(l.target.meridian);
            return kStatusOk;
        case kProjected: {
            const int status = toProjected(w, l.target.projection, steps.greenwich, steps.projections);
            w.setUnit(l.arrivalUnit);
            return status;
        }
        default: return kStatusOk;
    }
}

}  // namespace

int pointTransform(const CCoor& departure, CCoor& arrival, const ChainSteps& steps, GeoidSource* geoid,
                   const DatumShift& shift, GeographicPosition* arrivalGeographic) {
    ChainLane l;
    int status = chainBegin(l, departure, arrival, geoid, steps);
    if (systemNumber(arrival) != systemNumber(l.target)) status = shift.apply(arrival, l.target);
    const int geographic = toGeographic(arrival, steps.greenwich, steps.projections);
    if (status == kStatusOk) status = geographic;
    GeographicPosition position;
    chainArrivalGeoid(l, arrival, geoid, position);
    if (arrivalGeographic != nullptr) *arrivalGeographic = position;
    const int converted = chainArrivalType(l, arrival, steps);
    return status != kStatusOk ? status : converted;
}

void pointTransforms(std::span<const CCoor* const> departures, std::span<CCoor* const> arrivals,
                     const ChainSteps& steps, GeoidSource* geoid, const DatumShift& shift,
                     std::span<GeographicPosition> arrivalGeographic, std::span<int> statuses) {
    if (departures.size() == 1) {
        statuses[0] = pointTransform(*departures[0], *arrivals[0], steps, geoid, shift, &arrivalGeographic[0]);
        return;
    }
    for (std::size_t start = 0; start < departures.size(); start += kLanes) {
        const std::size_t count = std::min(kLanes, departures.size() - start);
        std::array<ChainLane, kLanes> lanes;
        const auto point = [&](std::size_t i) -> CCoor& { return *arrivals[start + i]; };
        int* const status = &statuses[start];

        for (std::size_t i = 0; i < count; ++i) status[i] = chainBegin(lanes[i], *departures[start + i], point(i), geoid, steps);

        // The points of other systems than their arrival's are shifted together.
        std::array<CCoor*, kLanes> shifted;
        std::array<const CSysCoor*, kLanes> targets;
        std::array<int, kLanes> shiftStatus;
        std::array<std::size_t, kLanes> shiftedIndex;
        std::size_t shiftedCount = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (systemNumber(point(i)) != systemNumber(lanes[i].target)) {
                shifted[shiftedCount] = &point(i);
                targets[shiftedCount] = &lanes[i].target;
                shiftedIndex[shiftedCount++] = i;
            }
        shift.applyAll(std::span(shifted).first(shiftedCount), std::span(targets).first(shiftedCount),
                       std::span(shiftStatus).first(shiftedCount));
        for (std::size_t k = 0; k < shiftedCount; ++k) status[shiftedIndex[k]] = shiftStatus[k];

        std::array<int, kLanes> geographic;
        toGeographic(arrivals.subspan(start, count), std::span(geographic).first(count), steps.greenwich,
                     steps.projections);
        for (std::size_t i = 0; i < count; ++i) {
            if (status[i] == kStatusOk) status[i] = geographic[i];
            chainArrivalGeoid(lanes[i], point(i), geoid, arrivalGeographic[start + i]);
        }

        // The projected arrivals are projected together, the others one by one.
        std::array<int, kLanes> converted;
        std::array<CCoor*, kLanes> projected;
        std::array<const CPrc*, kLanes> projections;
        std::array<int, kLanes> projectedStatus;
        std::array<std::size_t, kLanes> projectedIndex;
        std::size_t projectedCount = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (lanes[i].arrivalType != kProjected) {
                converted[i] = chainArrivalType(lanes[i], point(i), steps);
                continue;
            }
            projected[projectedCount] = &point(i);
            projections[projectedCount] = lanes[i].target.projection;
            projectedIndex[projectedCount++] = i;
        }
        toProjected(std::span(projected).first(projectedCount), std::span(projections).first(projectedCount),
                    std::span(projectedStatus).first(projectedCount), steps.greenwich, steps.projections);
        for (std::size_t k = 0; k < projectedCount; ++k) {
            converted[projectedIndex[k]] = projectedStatus[k];
            projected[k]->setUnit(lanes[projectedIndex[k]].arrivalUnit);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (status[i] == kStatusOk) status[i] = converted[i];
    }
}

}  // namespace zelvo
