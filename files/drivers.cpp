#include "files/drivers.hpp"

#include <fmt/printf.h>

#include "files/data_formats.hpp"
#include "files/file_identity.hpp"
#include "files/file_run.hpp"
#include "files/log_file.hpp"
#include "files/point_file.hpp"
#include "files/report.hpp"
#include "files/run_context.hpp"
#include "geodesy/angles.hpp"
#include "geodesy/precision.hpp"
#include "geodesy/operation.hpp"
#include "platform/user_interface.hpp"
#include "resources/chain_texts.hpp"
#include "resources/driver_texts.hpp"
#include "resources/file_texts.hpp"
#include "resources/translation.hpp"

namespace zelvo {
namespace {

// The question a single point outside an extent asks; empty for the other conditions.
std::string extentQuestion(Outcome condition) {
    const char* text = nullptr;
    switch (condition) {
        case Outcome::DepartureOutsideProjection: text = texts::kQuestionDepartureOutsideProjection; break;
        case Outcome::DepartureOutsideSystem: text = texts::kQuestionDepartureOutsideSystem; break;
        case Outcome::ArrivalOutsideProjection: text = texts::kQuestionArrivalOutsideProjection; break;
        case Outcome::ArrivalOutsideSystem: text = texts::kQuestionArrivalOutsideSystem; break;
        default: return {};
    }
    return fmt::sprintf(translate(texts::kContinueQuestion), translate(text));
}

// A grid message with the bounds of an extent, in decimal degrees.
std::string withBounds(const char* format, const CZone& extent) {
    const auto degrees = [](const CCorner& corner, double value) { return convertAngle(value, corner.unit, kDecimalDegrees); };
    return fmt::sprintf(format, degrees(extent.min, extent.min.lon), degrees(extent.max, extent.max.lon),
                        degrees(extent.min, extent.min.lat), degrees(extent.max, extent.max.lat));
}

void logPoint(RunContext& context, const CCoor& departure, const CCoor& arrival, int transformationType) {
    if (context.log != nullptr) writeLogEntry(*context.log, departure, arrival, transformationType);
}

}  // namespace

FileRunOutcome transformFile(RunContext& context, int transformationType, bool withConversion, const CCoor& departureTemplate,
                   const CCoor& arrivalTemplate, const FileRunFiles& files) {
    UserInterface& ui = context.ui;
    // Names cannot be made up: refused before any file is opened, so that none is touched.
    if (isDataFormat(files.departureFormat) && isDataFormat(files.arrivalFormat) &&
        !dataFormat(files.departureFormat).hasName && dataFormat(files.arrivalFormat).hasName) {
        ui.message(fmt::sprintf(translate(texts::kNamesCannotBeInvented),
                                std::string(translate(dataFormatName(files.departureFormat))),
                                std::string(translate(dataFormatName(files.arrivalFormat)))),
                   MessageIcon::Error);
        return {};
    }

    // No file is written over another of the run, whatever names lead to it: checked before any
    // is opened for writing.
    if (sameFile(files.departurePath, files.arrivalPath)) {
        ui.message(fmt::sprintf(translate(texts::kExclaimed), translate(texts::kSameFiles)),
                   MessageIcon::Error);
        return {};
    }
    if (context.reportRequested &&
        (sameFile(files.reportPath, files.departurePath) || sameFile(files.reportPath, files.arrivalPath))) {
        ui.message(fmt::sprintf(translate(texts::kReportIsDataFile), files.reportPath), MessageIcon::Error);
        return {};
    }

    // Every file is written safely: a run that fails leaves the previous files as they were.
    Out_Fic report;
    if (context.reportRequested && !report.open(files.reportPath, /*replaceAtClose=*/true)) {
        ui.message(translate(texts::kCannotOpenFileNamed) + files.reportPath, MessageIcon::None);
        return {};
    }
    In_Fic in;
    Out_Fic out;
    const auto refuse = [&](const std::string& path) {
        report.discard();
        out.discard();
        ui.message(translate(texts::kCannotOpenFileNamed) + path, MessageIcon::None);
    };
    if (!in.open(files.departurePath)) {
        refuse(files.departurePath);
        return {};
    }
    if (!out.open(files.arrivalPath, /*replaceAtClose=*/true)) {
        refuse(files.arrivalPath);
        return {};
    }
    out.annotated = true;
    in.dataFormat = files.departureFormat;
    out.dataFormat = files.arrivalFormat;
    CCoor departureStart = departureTemplate;
    CCoor arrivalStart = arrivalTemplate;
    departureStart.verticalMode = dataFormatVerticalMode(files.departureFormat);
    arrivalStart.verticalMode = dataFormatVerticalMode(files.arrivalFormat);

    const int step = in.countLines() / 100 + 1;
    ui.progressBegin(translate(texts::kFileRunProgress), 100);
    FileRunSetup setup{context, transformationType, withConversion, departureStart, arrivalStart, in, out};
    setup.report = report.isOpen() ? &report : nullptr;
    setup.log = context.log;
    setup.progressStep = step;
    const FileRunCounts counts = runFileLines(setup, LineOutput{ExtentTexts::FileDriver, /*countRefusedLines=*/false});
    ui.progressEnd();
    if (context.log != nullptr) context.log->flush();
    if (counts.interrupted) {
        out.discard();
        report.discard();
        return {FileRunOutcome::End::Interrupted, counts.succeeded};
    }

    out.writeEnd(texts::kStatusEnd);
    if (!out.close()) {
        report.discard();
        ui.message(fmt::sprintf(translate(texts::kExclaimedNaming), translate(texts::kCannotWriteFile),
                                files.arrivalPath),
                   MessageIcon::Error);
        return {};
    }
    std::string summary = fmt::sprintf(translate(texts::kFileRunSummary), files.departurePath,
                                       files.arrivalPath, counts.succeeded, 0, counts.outside);
    if (report.isOpen()) {
        writeReportEnd(report);
        if (!report.close()) {
            ui.message(fmt::sprintf(translate(texts::kExclaimedNaming), translate(texts::kCannotWriteFile),
                                    files.reportPath),
                       MessageIcon::Error);
            return {};
        }
        summary += fmt::sprintf(translate(texts::kFileRunReportLine), files.reportPath);
    }
    ui.message(summary, MessageIcon::Information);
    return {FileRunOutcome::End::Written, counts.succeeded};
}

SinglePointEnd transformSinglePoint(RunContext& context, int transformationType, const CCoor& departure,
                                    CCoor& arrival, PointDialogue& dialogue) {
    GridSelection grids{context.catalogue, context.geoidGrid, context.translationGrid, &context.ui};
    const Operation operation(context.catalogue, transformationType, departure, arrival);
    OperationCursor cursor(operation, grids);
    Outcome condition = operation.prepare(cursor, departure, arrival);
    if (condition == Outcome::OutsideTransformationGrid) {
        dialogue.outsideTransformationGrid(cursor.gridExtent());
        return SinglePointEnd::NotComputed;
    }
    if (cursor.geoidSelection() == 0 && !dialogue.outsideGeoidGridBeforeComputing(cursor.gridExtent()))
        return SinglePointEnd::NotComputed;
    if (!dialogue.goOnOutside(condition)) return SinglePointEnd::Declined;

    condition = operation.finish(cursor, arrival);
    // Grid nodes without a number around the point: outside the grid, as found by the selection.
    if (condition == Outcome::OutsideTransformationGrid) {
        dialogue.outsideTransformationGrid(cursor.gridExtent());
        return SinglePointEnd::NotComputed;
    }
    const PointFindings findings{condition, cursor.chainStatus(), arrival.geoidPrecisionCode == kOutsideGeoidGrid,
                                 cursor.geoidSelection() == 1, cursor.gridExtent()};
    const bool usable = dialogue.computed(findings);
    if (usable) {
        if (context.lastResult != nullptr) *context.lastResult = arrival;
        if (!dialogue.goOnOutside(condition)) return SinglePointEnd::Declined;
    }
    logPoint(context, departure, arrival, transformationType);
    if (context.log != nullptr) context.log->flush();
    return usable ? SinglePointEnd::Computed : SinglePointEnd::NotComputed;
}

namespace {

// The window's words: grid messages with the grid's bounds, and a question (No by default) when
// the point lies outside an extent.
class WindowPointDialogue final : public PointDialogue {
public:
    explicit WindowPointDialogue(UserInterface& ui) : ui_(ui) {}
    void outsideTransformationGrid(const CZone& gridExtent) override {
        ui_.message(withBounds(translate(texts::kOutsideTransformationGridBounds), gridExtent),
                    MessageIcon::None);
    }
    bool outsideGeoidGridBeforeComputing(const CZone& gridExtent) override {
        ui_.message(withBounds(translate(texts::kOutsideGeoidGridBounds), gridExtent), MessageIcon::None);
        return true;
    }
    bool goOnOutside(Outcome outcome) override {
        const std::string question = extentQuestion(outcome);
        return question.empty() || ui_.question(question, MessageIcon::Error, /*yesIsDefault=*/false);
    }
    bool computed(const PointFindings& findings) override {
        if (findings.outsideGeoidGrid && findings.geoidGridSelected)
            ui_.message(withBounds(translate(texts::kOutsideGeoidGridBounds), findings.gridExtent),
                        MessageIcon::None);
        if (findings.outcome != Outcome::ChainError) return true;
        ui_.message(fmt::sprintf(translate(texts::kChainError), findings.chainStatus), MessageIcon::None);
        return false;
    }

private:
    UserInterface& ui_;
};

}  // namespace

bool transformPoint(RunContext& context, int transformationType, const CCoor& departure, CCoor& arrival) {
    WindowPointDialogue dialogue(context.ui);
    return transformSinglePoint(context, transformationType, departure, arrival, dialogue) == SinglePointEnd::Computed;
}

}  // namespace zelvo
