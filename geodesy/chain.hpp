#pragma once
// The road of one point from its departure coordinate to its arrival coordinate: extent tests
// and the standard point transformation, with the geoid term of the heights.

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "geodesy/coordinates.hpp"
#include "geodesy/datum.hpp"
#include "geodesy/lanes.hpp"

namespace zelvo {

// The geoid undulation model the chain reads: the application's current geoid grid.
class GeoidSource {
public:
    virtual ~GeoidSource() = default;
    // True when a grid is chosen and its values are loaded.
    virtual bool usable() const = 0;
    // Number of the geodetic system the grid is expressed in.
    virtual int systemNumber() const = 0;
    // Undulation N (metres, geoid above ellipsoid) at a position in decimal degrees, and the
    // precision code of the value.
    virtual double undulation(double lonDegrees, double latDegrees, double heightMetres, int& precisionCode) = 0;
};

// Whether a point lies in an extent (bounds inclusive, 1e-10 tolerance in the extent's unit). The
// point's longitude is taken as it is counted, without a meridian shift.
bool extentContains(const CZone& zone, const CCoor& point, const CLgo* greenwich);

// Over a list of extents: 1 for an empty list; otherwise 2 when an extent of the point's own
// projection holds it, 1 when an extent of its system without projection (or any extent of its
// system, for a point without projection) holds it, 0 when none does.
int extentStatus(const std::deque<CZone>& extents, const CCoor& point, const Catalogue& catalogue);

// The extent test of the chain: a projected point must lie in an extent of its projection, and
// every point in an extent of its system.
enum class ExtentResult { Inside, OutsideProjection, OutsideSystem };
ExtentResult testExtents(const CCoor& point, const Catalogue& catalogue);
// The same test when the point's geographic form is already at hand (any unit and meridian):
// the point gives its type, system and projection, geographic its position.
ExtentResult testExtents(const CCoor& point, const CCoor& geographic, const Catalogue& catalogue);

// A geographic position as the extent tests read it: in its unit, its longitude counted from its
// meridian.
struct GeographicPosition {
    double lon = 0.0, lat = 0.0;
    int unit = 0;
    const CLgo* meridian = nullptr;
};

// One extent of the catalogue as the tests read it: its bounds in its unit.
struct ExtentBounds {
    int unit = 0;
    int prcNumber = 0;
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
};

// testExtents for the points of a run, which all share a type, a system and a projection: the
// extents of that system are picked out of the catalogue's lists once. A point of another type,
// system or projection is tested over the whole lists.
class ExtentTest {
public:
    ExtentTest(const Catalogue& catalogue, const CCoor& point);
    ExtentResult test(const CCoor& point, const CCoor& geographic) const;
    // The same with the geographic position alone.
    ExtentResult test(const CCoor& point, const GeographicPosition& geographic) const;

private:
    const Catalogue& catalogue_;
    const CLgo* greenwich_;
    int type_;
    int system_;
    const CPrc* projection_;
    bool noProjectionExtents_;
    bool noSystemExtents_;
    std::vector<ExtentBounds> projectionZones_;  // those of the system, in list order
    std::vector<ExtentBounds> systemZones_;
};

// Moves a point (cartesian or not) into the arrival system; returns the chain status.
class DatumShift {
public:
    virtual ~DatumShift() = default;
    virtual int apply(CCoor& point, const CSysCoor& arrival) const = 0;
    // Several points, each with its arrival and status at its index; by default one by one.
    virtual void applyAll(std::span<CCoor* const> points, std::span<const CSysCoor* const> arrivals,
                          std::span<int> statuses) const;
};

// What the chain of a run reads that does not change from point to point.
struct ChainSteps {
    const CLgo* greenwich = nullptr;
    CompiledProjections projections;
};

// The chain of one point with the given datum shift, used when the two systems differ.
// When arrivalGeographic is given, it receives the arrival position in geographic form, as it was
// before the conversion to the arrival type (for the arrival extent test).
int pointTransform(const CCoor& departure, CCoor& arrival, const ChainSteps& steps, GeoidSource* geoid,
                   const DatumShift& shift, GeographicPosition* arrivalGeographic = nullptr);

// The chain of several points, each with its arrival, status and arrival geographic position at
// the same index. The points go through it stage by stage, kLanes at a time, so that the
// processor overlaps the long chains of dependent calls of one point with those of the next; each
// point meets the same operations in the same order as alone, and gets the same values to the bit.
// The datum shift and the geoid must not change while the points go through.
void pointTransforms(std::span<const CCoor* const> departures, std::span<CCoor* const> arrivals,
                     const ChainSteps& steps, GeoidSource* geoid, const DatumShift& shift,
                     std::span<GeographicPosition> arrivalGeographic, std::span<int> statuses);

// The shift of the standard transformation: the seven-parameter record of the catalogue.
class StandardShift : public DatumShift {
public:
    StandardShift(const Catalogue& catalogue, const ResolvedSimilarity& record, const ChainSteps& steps)
        : catalogue_(catalogue), record_(record), steps_(steps) {}
    int apply(CCoor& point, const CSysCoor& arrival) const override;
    void applyAll(std::span<CCoor* const> points, std::span<const CSysCoor* const> arrivals,
                  std::span<int> statuses) const override;

private:
    const Catalogue& catalogue_;
    const ResolvedSimilarity& record_;
    const ChainSteps& steps_;
};

// Transforms a copy of departure into the system, type, unit, meridian and projection that
// arrival describes, with the standard transformation of the catalogue; arrival receives the
// result. Returns 0, 300 or 600. geoid may be null (no geoid grid). The vertical mode is the
// departure point's throughout.
int standardPointTransform(const CCoor& departure, CCoor& arrival, const Catalogue& catalogue, GeoidSource* geoid);

}  // namespace zelvo
