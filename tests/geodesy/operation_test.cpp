#include "geodesy/operation.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geodesy/angles.hpp"
#include "geodesy/chain.hpp"
#include "geodesy/datum.hpp"
#include "grids/grid.hpp"
#include "mini_catalogue.hpp"

namespace zelvo {
namespace {

// NTF Lambert II étendu points to RGF93 Lambert 93, standard transformation, over a catalogue
// whose extents hold every point (degrees, from Greenwich).
struct OperationRun {
    test::MiniCatalogue m;
    CGrille1D geoidGrid;
    CGrille3D translationGrid;
    GridSelection grids{m.catalogue, geoidGrid, translationGrid, nullptr};
    CCoor departure = m.projected(m.ntf, m.lambert2e, 600000.0, 2200000.0);
    CCoor arrival = m.projected(m.rgf93, m.lambert93, 0.0, 0.0);

    OperationRun() {
        for (const CReg* system : {m.ntf, m.rgf93}) {
            CZone zone;
            zone.regNumber = system->number;
            zone.min.unit = zone.max.unit = kDecimalDegrees;
            zone.min.lon = -10.0, zone.min.lat = 40.0, zone.max.lon = 12.0, zone.max.lat = 53.0;
            m.catalogue.systemExtents.push_back(zone);
            for (const CPrc* projection : {m.lambert2e, m.lambert93, m.utm31}) {
                zone.prcNumber = projection->number;
                m.catalogue.projectionExtents.push_back(zone);
            }
        }
    }

    CCoor point(int i) const { return m.projected(m.ntf, m.lambert2e, 550000.0 + 3137.0 * i, 2150000.0 + 1723.0 * i); }
};

// The same values; the point went through the chain without an operation, every constant computed
// on the spot.
void expectSameBits(const CCoor& got, const CCoor& expected) {
    EXPECT_EQ(got.type, expected.type);
    EXPECT_EQ(got.unit, expected.unit);
    EXPECT_EQ(got.sys.meridian, expected.sys.meridian);
    const bool projected = expected.type == kProjected;
    // A real result, not a stale or missing one.
    EXPECT_GT(std::fabs(projected ? expected.e : expected.type == kCartesian ? expected.x : expected.lat), 0.1);
    for (auto member : {&CCoor::e, &CCoor::n, &CCoor::h, &CCoor::convergence, &CCoor::alteration, &CCoor::lon,
                        &CCoor::lat, &CCoor::x, &CCoor::y, &CCoor::z})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got.*member), std::bit_cast<std::uint64_t>(expected.*member));
}

TEST(Operation, PointsTransformedTogetherGiveWhatEachGivesAlone) {
    struct Case {
        const char* what;
        // Indexes; -1 a geographic point, -2 a UTM point of the arrival system, -3 a point outside
        // its extents, -4 a point with altitudes (its preparation chooses a geoid grid).
        std::vector<int> points;
        // The arrival of each point in turn: 'p' Lambert 93, 'u' UTM 31, 'g' geographic grads from
        // Paris, 'c' cartesian.
        const char* arrivals = "p";
    } cases[] = {
        {"one point", {0}},
        {"fewer than are computed together", {0, 1, 2}},
        {"as many", {0, 1, 2, 3}},
        {"more", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a geographic point among them", {0, -1, 1, 2, 3}},
        {"a point of another projection (constants made on the spot)", {0, -2, 1}},
        {"the same point twice", {4, 4}},
        {"a point outside its extents among them", {0, 1, -3, 2, 3, 4}},
        {"points that choose a geoid grid among them", {0, -4, 1, 2, -4, 3, 4}},
        {"arrivals of every type", {0, 1, 2, 3, 4, 5, 6, 7, 8}, "pugcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OperationRun run;
        const Operation operation(run.m.catalogue, kStandardTransformation, run.departure, run.arrival);
        OperationCursor cursor(operation, run.grids);
        std::vector<CCoor> departures, arrivals;
        const std::string arrivalKinds = c.arrivals;
        for (int i : c.points) {
            if (i == -1) {
                departures.push_back(run.m.geographic(run.m.ntf, run.m.paris, kGrads, 0.5, 51.2));
            } else if (i == -2) {
                departures.push_back(run.m.projected(run.m.rgf93, run.m.utm31, 640000.0, 5400000.0));
            } else if (i == -3) {
                departures.push_back(run.m.projected(run.m.ntf, run.m.lambert2e, -900000.0, 2200000.0));
            } else if (i == -4) {
                departures.push_back(run.point(5));
                departures.back().verticalMode = kAltitude;
                departures.back().altitude = 312.5;
            } else {
                departures.push_back(run.point(i));
            }
            switch (arrivalKinds[arrivals.size() % arrivalKinds.size()]) {
                case 'u': arrivals.push_back(run.m.projected(run.m.rgf93, run.m.utm31, 0.0, 0.0)); break;
                case 'g': arrivals.push_back(run.m.geographic(run.m.rgf93, run.m.paris, kGrads, 0.0, 0.0)); break;
                case 'c':
                    arrivals.push_back(run.m.geographic(run.m.rgf93, run.m.greenwich, kRadians, 0.0, 0.0));
                    arrivals.back().type = kCartesian;
                    break;
                default: arrivals.push_back(run.arrival); break;
            }
        }
        const std::vector<CCoor> arrivalTemplates = arrivals;
        std::vector<const CCoor*> d;
        std::vector<CCoor*> a;
        for (std::size_t i = 0; i < departures.size(); ++i) {
            d.push_back(&departures[i]);
            a.push_back(&arrivals[i]);
        }
        std::vector<PointResult> results(departures.size());
        operation.transform(cursor, d, a, results);
        for (std::size_t i = 0; i < departures.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "point " << i);
            if (c.points[i] == -3) {
                EXPECT_EQ(results[i].outcome, Outcome::DepartureOutsideProjection);
                EXPECT_FALSE(results[i].finished);
                continue;
            }
            EXPECT_EQ(results[i].outcome, Outcome::Transformed);
            EXPECT_TRUE(results[i].finished);
            CCoor expected = arrivalTemplates[i];
            EXPECT_EQ(standardPointTransform(departures[i], expected, run.m.catalogue, nullptr), 0);
            convergenceInArrivalUnit(expected);
            expectSameBits(arrivals[i], expected);
        }
    }
}

TEST(Operation, OutcomesFollowTheExtentsAndTheChain) {
    OperationRun run;
    const Operation operation(run.m.catalogue, kStandardTransformation, run.departure, run.arrival);
    OperationCursor cursor(operation, run.grids);
    // Far west of every extent; a point of a system no record links to the arrival.
    const CCoor outside = run.m.projected(run.m.ntf, run.m.lambert2e, -900000.0, 2200000.0);
    CCoor unlinked = run.m.geographic(run.m.rgr92, run.m.greenwich, kDecimalDegrees, 2.0, 46.0);
    const CCoor* d[] = {&outside, &unlinked};
    CCoor a0 = run.arrival, a1 = run.arrival;
    CCoor* a[] = {&a0, &a1};
    PointResult results[2];
    operation.transform(cursor, d, a, results);
    EXPECT_EQ(results[0].outcome, Outcome::DepartureOutsideProjection);
    EXPECT_FALSE(results[0].finished);
    EXPECT_EQ(results[1].outcome, Outcome::DepartureOutsideSystem) << "RGR92 has no extent";
    // Asked to go on, the chain finds no record.
    EXPECT_EQ(operation.prepare(cursor, unlinked, a1), Outcome::DepartureOutsideSystem);
    EXPECT_EQ(operation.finish(cursor, a1), Outcome::ChainError);
    EXPECT_EQ(cursor.chainStatus(), 600);
}

}  // namespace
}  // namespace zelvo
