#pragma once
// The window-mode drivers: a whole point file into another (with a report on request), and the
// one point typed on the page. Both talk to the user through the context's UserInterface only.

#include <string>

#include "geodesy/coordinates.hpp"
#include "geodesy/operation.hpp"

namespace zelvo {

struct RunContext;

// The file paths and data formats of a file run.
struct FileRunFiles {
    int departureFormat = 0;
    std::string departurePath;
    int arrivalFormat = 0;
    std::string arrivalPath;
    std::string reportPath;  // read only when the context asks for a report
};

// How a file run ended: its files written, refused or failed (the reason shown), or interrupted
// by the user (the previous arrival file and report kept as they were, nothing said); with the
// points transformed.
struct FileRunOutcome {
    enum class End { Written, Failed, Interrupted };
    End end = End::Failed;
    int transformed = 0;
};

// Transforms every point of the departure file into the arrival file, with the arrival's
// linear alteration when withConversion is set; the summary or the reason of a failure is shown
// in a message. The templates give the systems, types and units of every point. The user may
// stop the run through the progress window.
FileRunOutcome transformFile(RunContext& context, int transformationType, bool withConversion, const CCoor& departureTemplate,
                   const CCoor& arrivalTemplate, const FileRunFiles& files);

// What a single point's run found once its values were computed.
struct PointFindings {
    Outcome outcome = Outcome::Transformed;
    int chainStatus = 0;
    bool outsideGeoidGrid = false;  // no geoid grid holds the point: no altitude computed
    bool geoidGridSelected = false; // a geoid grid was chosen for the point before computing
    CZone gridExtent;               // the extent of the grid in question
};

// How a single point's run talks to the user: the batch and the window each have theirs; the
// run itself (one path for both) decides nothing about words.
class PointDialogue {
public:
    virtual ~PointDialogue() = default;
    // The point lies outside the grid of the transformation: nothing is computed.
    virtual void outsideTransformationGrid(const CZone& gridExtent) = 0;
    // Before computing: the point lies outside every geoid grid it needs; true to go on.
    virtual bool outsideGeoidGridBeforeComputing(const CZone& gridExtent) = 0;
    // The point lies outside an extent (found before computing, then again once computed); true
    // to go on. Asked for every outcome: other outcomes simply go on.
    virtual bool goOnOutside(Outcome outcome) = 0;
    // Once computed: says what needs saying; true when the values are a result to use.
    virtual bool computed(const PointFindings& findings) = 0;
};

enum class SinglePointEnd {
    Computed,     // arrival holds a result to show
    NotComputed,  // outside the transformation grid, or values the dialogue refused (a chain error)
    Declined,     // the user chose not to go on
};

// The one path of a single point, for the batch and the window: the operation is made, the point
// prepared, the dialogue consulted, the point finished. A result is copied to the context's last
// result; the point is logged when the context keeps a log (a computed point, or a chain error).
// The convergence is left in radians.
SinglePointEnd transformSinglePoint(RunContext& context, int transformationType, const CCoor& departure,
                                    CCoor& arrival, PointDialogue& dialogue);

// The window's single point: transformSinglePoint with the window's dialogue (grid messages with
// their bounds, a question when the point lies outside an extent). True when arrival holds a
// result to show.
bool transformPoint(RunContext& context, int transformationType, const CCoor& departure, CCoor& arrival);

}  // namespace zelvo
