#include "geodesy/operation.hpp"

#include <algorithm>
#include <array>

#include "geodesy/angles.hpp"
#include "geodesy/precision.hpp"
#include "geodesy/status.hpp"

namespace zelvo {
namespace {

// The constants of a point's projection on its system's ellipsoid, when it has both.
std::optional<CompiledProjection> compiledFor(const CCoor& point) {
    const CPrc* projection = point.sys.projection;
    const CElg* ellipsoid = point.sys.system != nullptr ? point.sys.system->ellipsoid : nullptr;
    if (projection == nullptr || ellipsoid == nullptr) return std::nullopt;
    return CompiledProjection(*projection, ellipsoid->semiMajorAxis, ellipsoid->eccentricitySquared);
}

const CompiledProjection* pointer(const std::optional<CompiledProjection>& p) { return p ? &*p : nullptr; }

}  // namespace

OperationCursor::OperationCursor(const Operation& operation, const GridSelection& grids)
    : grids_(grids), geoid_(grids_.geoidGrid) {
    if (operation.type_ == kGridTransformation)
        gridShift_.emplace(operation.catalogue_, grids_.translationGrid, operation.steps_, operation.departureSystem_,
                           operation.arrivalSystem_);
}

Operation::Operation(const Catalogue& catalogue, int transformationType, const CCoor& departureTemplate,
                     const CCoor& arrivalTemplate)
    : catalogue_(catalogue),
      type_(transformationType),
      greenwich_(greenwichMeridian(catalogue)),
      departureProjection_(compiledFor(departureTemplate)),
      arrivalProjection_(compiledFor(arrivalTemplate)),
      steps_{greenwich_, {pointer(departureProjection_), pointer(arrivalProjection_)}},
      similarity_(resolveStandardTransformation(departureTemplate.sys.system, arrivalTemplate.sys.system, catalogue)),
      departureSystem_(departureTemplate.sys.system),
      arrivalSystem_(arrivalTemplate.sys.system),
      departureExtents_(catalogue, departureTemplate),
      arrivalExtents_(catalogue, arrivalTemplate) {
    standardShift_.emplace(catalogue_, similarity_, steps_);
}

Outcome Operation::prepare(OperationCursor& cursor, const CCoor& departure, CCoor& arrival) const {
    CCoor& geographic = cursor.departureGeographic_[0];
    geographic = departure;
    toGeographic(geographic, greenwich_, steps_.projections);
    return prepareFrom(cursor, departure, arrival, geographic);
}

// prepare, the departure's geographic form already made.
Outcome Operation::prepareFrom(OperationCursor& cursor, const CCoor& departure, CCoor& arrival,
                               CCoor& geographic) const {
    GridSelection& grids = cursor.grids_;
    cursor.geoidSelection_ = -2;
    if (type_ == kGridTransformation) {
        if (select3DGrid(grids, geographic, arrival.sys, cursor.gridExtent_) != 1)
            return Outcome::OutsideTransformationGrid;
        if (grids.translationGrid.loaded == 0) loadCurrentGrid(grids, CurrentGrid::Translation);
    }
    cursor.geoidSelection_ = selectGeoidGrid(grids, type_, geographic, arrival, cursor.gridExtent_);
    if (cursor.geoidSelection_ == 1 && grids.geoidGrid.loaded == 0 && !loadCurrentGrid(grids, CurrentGrid::Geoid)) {
        // A geoid grid that no longer loads leaves the point without its geoid term: say so.
        geographic.geoidPrecisionCode = kOutsideGeoidGrid;
        arrival.geoidPrecisionCode = kOutsideGeoidGrid;
    }
    switch (departureExtents_.test(departure, geographic)) {
        case ExtentResult::OutsideProjection: return Outcome::DepartureOutsideProjection;
        case ExtentResult::OutsideSystem: return Outcome::DepartureOutsideSystem;
        case ExtentResult::Inside: return Outcome::Transformed;
    }
    return Outcome::Transformed;
}

const DatumShift& Operation::shift(const OperationCursor& cursor) const {
    return type_ == kStandardTransformation ? static_cast<const DatumShift&>(*standardShift_)
                                            : static_cast<const DatumShift&>(*cursor.gridShift_);
}

Outcome Operation::finish(OperationCursor& cursor, CCoor& arrival) const {
    return finishFrom(cursor, cursor.departureGeographic_[0], arrival);
}

// finish, from the departure's geographic form: the same values as from the departure itself.
Outcome Operation::finishFrom(OperationCursor& cursor, const CCoor& geographic, CCoor& arrival) const {
    cursor.chainStatus_ =
        pointTransform(geographic, arrival, steps_, &cursor.geoid_, shift(cursor), &cursor.arrivalGeographic_);
    return arrivalOutcome(cursor.chainStatus_, arrival, cursor.arrivalGeographic_);
}

Outcome Operation::arrivalOutcome(int chainStatus, const CCoor& arrival, const GeographicPosition& geographic) const {
    // Nodes that hold no number around the point: it is outside the grid, as in the selection.
    if (chainStatus == kStatusGridNodesNotFinite) return Outcome::OutsideTransformationGrid;
    if (chainStatus != kStatusOk) return Outcome::ChainError;
    switch (arrivalExtents_.test(arrival, geographic)) {
        case ExtentResult::OutsideProjection: return Outcome::ArrivalOutsideProjection;
        case ExtentResult::OutsideSystem: return Outcome::ArrivalOutsideSystem;
        case ExtentResult::Inside: return Outcome::Transformed;
    }
    return Outcome::Transformed;
}

bool Operation::choosesGridsFor(const CCoor& departure) const {
    return type_ == kGridTransformation || choosesGeoidGrid(departure);
}

void Operation::transform(OperationCursor& cursor, std::span<const CCoor* const> departures,
                          std::span<CCoor* const> arrivals, std::span<PointResult> results) const {
    for (std::size_t start = 0; start < departures.size(); start += kTogether) {
        const std::size_t count = std::min(kTogether, departures.size() - start);
        // The geographic forms of the projected departures, computed together.
        std::array<const CCoor*, kTogether> projected{};
        std::array<InversePosition, kTogether> positions;
        std::size_t projectedCount = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (departures[start + i]->type == kProjected) projected[projectedCount++] = departures[start + i];
        if (projectedCount > 1)
            inversePositions(std::span(projected).first(projectedCount), std::span(positions).first(projectedCount),
                             steps_.projections);

        // Points whose preparation chooses no grid leave the cursor as it was: they go through the
        // chain together, after their preparations. A point that chooses grids is finished right
        // after its own preparation, and those waiting before it first.
        std::array<std::size_t, kTogether> waiting{};
        std::size_t waitingCount = 0;
        const auto finishWaiting = [&] {
            if (waitingCount == 0) return;
            std::array<const CCoor*, kTogether> from;
            std::array<CCoor*, kTogether> to;
            std::array<GeographicPosition, kTogether> geographic;
            std::array<int, kTogether> status;
            for (std::size_t k = 0; k < waitingCount; ++k) {
                from[k] = &cursor.departureGeographic_[waiting[k]];
                to[k] = arrivals[start + waiting[k]];
            }
            pointTransforms(std::span(from).first(waitingCount), std::span(to).first(waitingCount), steps_,
                            &cursor.geoid_, shift(cursor), std::span(geographic).first(waitingCount),
                            std::span(status).first(waitingCount));
            for (std::size_t k = 0; k < waitingCount; ++k) {
                PointResult& result = results[start + waiting[k]];
                CCoor& arrival = *to[k];
                cursor.chainStatus_ = status[k];
                result.outcome = arrivalOutcome(status[k], arrival, geographic[k]);
                result.chainStatus = status[k];
                convergenceInArrivalUnit(arrival);
            }
            waitingCount = 0;
        };
        std::size_t next = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const CCoor& departure = *departures[start + i];
            CCoor& arrival = *arrivals[start + i];
            PointResult& result = results[start + i];
            const bool choosesGrids = choosesGridsFor(departure);
            if (choosesGrids) finishWaiting();
            CCoor& geographic = cursor.departureGeographic_[i];
            geographic = departure;
            if (projectedCount > 1 && departure.type == kProjected)
                takeInversePosition(geographic, positions[next++], greenwich_);
            else
                toGeographic(geographic, greenwich_, steps_.projections);
            result.outcome = prepareFrom(cursor, departure, arrival, geographic);
            result.chainStatus = 0;
            result.finished = result.outcome == Outcome::Transformed;
            if (!result.finished) continue;
            if (!choosesGrids) {
                waiting[waitingCount++] = i;
                continue;
            }
            result.outcome = finishFrom(cursor, geographic, arrival);
            result.chainStatus = cursor.chainStatus_;
            convergenceInArrivalUnit(arrival);
        }
        finishWaiting();
    }
}

void convergenceInArrivalUnit(CCoor& arrival) {
    if (arrival.convergenceUnit == arrival.unit) return;
    arrival.convergence = convertAngle(arrival.convergence, arrival.convergenceUnit, arrival.unit);
    arrival.convergenceUnit = arrival.unit;
}

}  // namespace zelvo
