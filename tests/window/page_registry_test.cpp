// The EPSG registry in the transformation page: its systems and their projections beside the
// catalogue's (after them, each with its EPSG code), the cascade over them, typing to narrow a
// list, settings that keep codes across a restart, and a typed point computed through the page
// as PROJ computes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/application.hpp"
#include "app/page_settings.hpp"
#include "catalogue/loader.hpp"
#include "catalogue/registry.hpp"
#include "platform/paths.hpp"
#include "support/test_support.hpp"
#include "ui/model/page_model.hpp"
#include "ui/model/page_services.hpp"

namespace zelvo {
namespace {

using namespace page;
using Names = std::vector<std::string>;

// A catalogue of its own: NTF and RGF93 linked by a standard record, and a grid record.
const std::string kCatalogue =
    "ELG 1 6378249.2 6356515.0 293.466021294 0.006803487646300 Clarke 1880\n"
    "ELG 2 6378137.0 6356752.31414 298.257222101 0.006694380022901 GRS 1980\n"
    "LGO 1 2 0.0 Greenwich\n"
    "REG 1 2 1 3D RGF93\nZNE 1 2 -10 40 10 52\nTYPCOOR 1 2 3\nUNIT 1 2 10\n"
    "REG 2 1 1 3D NTF\nZNE 2 2 -10 40 10 52\nTYPCOOR 2 2 3\nUNIT 2 2 10\n"
    "TSG 1 2 1 5 -168 -60 320 0 0 0 0\n"
    "TSG0 2 1 -168 -60 320\n";

bool has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class PageRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::ifstream(registryPath()))
            ZELVO_MISSING_PREREQUISITE("PROJ's database is not installed (Debian package proj-data)");
        test::writeFile(work_.file("cat.dat"), test::latin1Lines(kCatalogue));
    }

    // A page of the given type over a fresh catalogue and registry, as after a start.
    // With an application, the page runs over its catalogue and drivers.
    PageModel& page(int type, const PageSettings& loaded = {}, CZelvoApp* app = nullptr) {
        model_.reset();
        registry_.reset();
        services_.reset();
        catalogue_ = std::make_unique<Catalogue>();
        Catalogue& catalogue = app != nullptr ? app->catalogue : *catalogue_;
        const auto loadedCatalogue = loadCatalogue(work_.file("cat.dat"), catalogue);
        EXPECT_EQ(loadedCatalogue.status, CatalogueLoadStatus::Loaded) << loadedCatalogue.message;
        // As at start-up: the side files of PROJ's grids are those of the default data.
        catalogue.gridSideFileFolders = {embeddedDataDirectory()};
        RegistryError message;
        auto registry = Registry::open(registryPath(), message);
        EXPECT_NE(registry, nullptr) << message.detail;
        registry_ = std::make_unique<RegistryChoices>(std::move(registry), catalogue);
        if (app != nullptr) services_ = std::make_unique<ApplicationServices>(*app);
        settings_ = loaded;
        model_ = std::make_unique<PageModel>(catalogue, type, settings_, ui_, services_.get());
        model_->setRegistry(registry_.get());
        model_->initialise();
        return *model_;
    }

    static void choose(PageModel& p, int list, const std::string& name) {
        const Names names = p.entries(list);
        const auto it = std::find(names.begin(), names.end(), name);
        ASSERT_NE(it, names.end()) << name;
        p.entryChosen(list, static_cast<std::size_t>(it - names.begin()));
    }
    static void chooseCode(PageModel& p, int list, int code) {
        const auto& entries = p.listEntries(list);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == code) return p.entryChosen(list, i);
        FAIL() << "no entry of code " << code;
    }

    test::TempDir work_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<RegistryChoices> registry_;
    std::unique_ptr<PageServices> services_;
    PageSettings settings_;
    test::RecordingUserInterface ui_;
    std::unique_ptr<PageModel> model_;
};

TEST_F(PageRegistryTest, RegistrySystemsAndProjectionsFollowTheCatalogues) {
    PageModel& p = page(1);
    const Names departures = p.entries(kDepartureSystems);
    // The catalogue's first, then the registry's, each group sorted.
    ASSERT_GE(departures.size(), 3u);
    EXPECT_EQ(Names(departures.begin(), departures.begin() + 2), (Names{"NTF", "RGF93"}));
    for (const char* name : {"NTF (EPSG:4275)", "RGF93 v1 (EPSG:4171)", "WGS 84 (EPSG:4326)", "ED50 (EPSG:4230)"})
        EXPECT_TRUE(has(departures, name)) << name;
    // NTF (Paris) is NTF seen from Paris: one system, listed once.
    EXPECT_FALSE(has(departures, "NTF (Paris) (EPSG:4807)"));

    // A catalogue departure reaches the catalogue's systems only.
    choose(p, kDepartureSystems, "NTF");
    EXPECT_EQ(p.entries(kArrivalSystems), (Names{"NTF", "RGF93"}));

    // A registry departure reaches the registry's: directly linked, and through WGS 84.
    choose(p, kDepartureSystems, "NTF (EPSG:4275)");
    const Names arrivals = p.entries(kArrivalSystems);
    for (const char* name : {"NTF (EPSG:4275)", "RGF93 v1 (EPSG:4171)", "WGS 84 (EPSG:4326)", "ED50 (EPSG:4230)"})
        EXPECT_TRUE(has(arrivals, name)) << name;
    EXPECT_FALSE(has(arrivals, "RGF93")) << "no transformation links a registry system to a catalogue one";

    chooseCode(p, kDepartureTypes, kProjected);
    const Names projections = p.entries(kDepartureProjections);
    EXPECT_TRUE(has(projections, "NTF (Paris) / Lambert zone II (EPSG:27572)"));
    EXPECT_TRUE(has(projections, "NTF (Paris) / Lambert zone IV (EPSG:27574)"));
    choose(p, kArrivalSystems, "RGF93 v1 (EPSG:4171)");
    chooseCode(p, kArrivalTypes, kProjected);
    EXPECT_TRUE(has(p.entries(kArrivalProjections), "RGF93 v1 / Lambert-93 (EPSG:2154)"));

    // WGS 84's projections leave out the methods this program does not compute (Pseudo-Mercator).
    choose(p, kArrivalSystems, "WGS 84 (EPSG:4326)");
    chooseCode(p, kArrivalTypes, kProjected);
    const Names wgs84 = p.entries(kArrivalProjections);
    EXPECT_TRUE(has(wgs84, "WGS 84 / UTM zone 31N (EPSG:32631)"));
    EXPECT_FALSE(has(wgs84, "WGS 84 / Pseudo-Mercator (EPSG:3857)"));
}

TEST_F(PageRegistryTest, TheGridPageListsTheRegistrysInstalledGrids) {
    if (!std::ifstream("/usr/share/proj/ntf_r93.gsb"))
        ZELVO_MISSING_PREREQUISITE("ntf_r93.gsb is not installed (Debian package proj-data)");
    PageModel& p = page(2);
    EXPECT_TRUE(has(p.entries(kDepartureSystems), "NTF (EPSG:4275)"));
    EXPECT_FALSE(has(p.entries(kDepartureSystems), "ED50 (EPSG:4230)")) << "no NTv2 grid of ED50 in proj-data";
    choose(p, kDepartureSystems, "NTF (EPSG:4275)");
    const Names arrivals = p.entries(kArrivalSystems);
    EXPECT_TRUE(has(arrivals, "RGF93 v1 (EPSG:4171)"));
    EXPECT_TRUE(has(arrivals, "ETRS89 (EPSG:4258)")) << "the same grid, another of the registry's transformations";
    // A grid links two systems: no way through WGS 84 to a system of another grid.
    EXPECT_FALSE(has(arrivals, "ED50 (EPSG:4230)"));
    EXPECT_FALSE(has(arrivals, "DHDN (EPSG:4314)"));
}

TEST_F(PageRegistryTest, TypingNarrowsTheLists) {
    PageModel& p = page(1);
    const auto names = [&](int list, const char* typed) {
        Names found;
        for (const ListEntry& entry : p.matching(list, typed)) found.push_back(entry.name);
        return found;
    };
    EXPECT_EQ(names(kDepartureSystems, "4275"), (Names{"NTF (EPSG:4275)"}));
    EXPECT_TRUE(names(kDepartureSystems, "zzzz").empty());
    const Names ntf = names(kDepartureSystems, "ntf");  // case aside, catalogue entries too
    EXPECT_TRUE(has(ntf, "NTF") && has(ntf, "NTF (EPSG:4275)"));
    EXPECT_TRUE(has(names(kDepartureSystems, "rgf93 V1"), "RGF93 v1 (EPSG:4171)"));
    EXPECT_TRUE(PageModel::filterable(kArrivalProjections));
    EXPECT_FALSE(PageModel::filterable(kArrivalUnits));

    p.matchChosen(kDepartureSystems, "4275");
    EXPECT_EQ(p.selection(kDepartureSystems), "NTF (EPSG:4275)");
    p.matchChosen(kArrivalSystems, "rgf93 v1");
    EXPECT_EQ(p.selection(kArrivalSystems), "RGF93 v1 (EPSG:4171)");
    chooseCode(p, kArrivalTypes, kProjected);
    // Each word of the text is part of the name.
    const Names lambert93 = names(kArrivalProjections, "lambert 93");
    EXPECT_TRUE(has(lambert93, "RGF93 v1 / Lambert-93 (EPSG:2154)"));
    for (const std::string& name : lambert93)
        EXPECT_TRUE(name.find("Lambert") != std::string::npos && name.find("93") != std::string::npos) << name;
    p.matchChosen(kArrivalProjections, "2154");
    EXPECT_EQ(p.selection(kArrivalProjections), "RGF93 v1 / Lambert-93 (EPSG:2154)");
    // A text that matches nothing changes nothing.
    p.matchChosen(kArrivalProjections, "zzzz");
    EXPECT_EQ(p.selection(kArrivalProjections), "RGF93 v1 / Lambert-93 (EPSG:2154)");
}

TEST_F(PageRegistryTest, SettingsKeepRegistryCodesAcrossARestart) {
    {
        PageModel& p = page(1);
        p.matchChosen(kDepartureSystems, "4275");
        chooseCode(p, kDepartureTypes, kProjected);
        p.matchChosen(kDepartureProjections, "27572");
        p.matchChosen(kArrivalSystems, "4171");
        chooseCode(p, kArrivalTypes, kProjected);
        p.matchChosen(kArrivalProjections, "2154");
        ASSERT_TRUE(p.store());
    }
    const PageSettings saved = settings_;
    EXPECT_EQ(saved.departureSystem, "EPSG:4275");
    EXPECT_EQ(saved.departureProjection, "EPSG:27572");
    EXPECT_EQ(saved.arrivalSystem, "EPSG:4171");
    EXPECT_EQ(saved.arrivalProjection, "EPSG:2154");
    EXPECT_EQ(saved.departureType, "Planes") << "catalogue choices keep their names";

    PageModel& again = page(1, saved);
    EXPECT_EQ(again.selection(kDepartureSystems), "NTF (EPSG:4275)");
    EXPECT_EQ(again.selection(kDepartureProjections), "NTF (Paris) / Lambert zone II (EPSG:27572)");
    EXPECT_EQ(again.selection(kArrivalSystems), "RGF93 v1 (EPSG:4171)");
    EXPECT_EQ(again.selection(kArrivalProjections), "RGF93 v1 / Lambert-93 (EPSG:2154)");
}

TEST_F(PageRegistryTest, ATypedPointIsComputedAsCs2csComputesIt) {
    if (test::run({}, [] {
            test::RunOptions o;
            o.program = "/usr/bin/cs2cs";
            return o;
        }()).exitCode < 0)
        ZELVO_MISSING_PREREQUISITE("PROJ's tools are not installed (Debian package proj-bin)");
    // cs2cs takes the most accurate operation: for NTF to RGF93 v1 the grid, which the grid page
    // takes too.
    struct Case {
        int type;
        const char *departure, *departureProjection, *arrival, *arrivalProjection;
        double easting, northing;
    } cases[] = {
        {2, "4275", "27572", "4171", "2154", 600000, 2200000},  // NTF to RGF93 v1, ntf_r93.gsb
        {1, "4230", "23031", "4326", "32631", 450000, 4600000},  // ED50 to WGS 84, by area of use
        {1, "4230", "23031", "4171", "2154", 450000, 4600000},   // ED50 to RGF93 v1, through WGS 84
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.departureProjection) + " to " + c.arrivalProjection);
        CZelvoApp app;
        app.ui = &ui_;
        PageModel& q = page(c.type, {}, &app);
        q.matchChosen(kDepartureSystems, c.departure);
        chooseCode(q, kDepartureTypes, kProjected);
        q.matchChosen(kDepartureProjections, c.departureProjection);
        q.matchChosen(kArrivalSystems, c.arrival);
        chooseCode(q, kArrivalTypes, kProjected);
        q.matchChosen(kArrivalProjections, c.arrivalProjection);
        q.clicked(kNoVerticalRadio);
        q.setText(kDepartureEasting, fmt::format("{}", c.easting));
        q.setText(kDepartureNorthing, fmt::format("{}", c.northing));
        q.compute();
        ASSERT_TRUE(q.resultShown()) << q.comment() << (ui_.messages.empty() ? "" : ui_.messages.back().text);

        const std::string in = work_.file("cs2cs_input.txt");
        std::ofstream(in) << c.easting << " " << c.northing << "\n";
        test::RunOptions cs2cs;
        cs2cs.program = "/usr/bin/cs2cs";
        const auto r = test::run({"-f", "%.4f", std::string("EPSG:") + c.departureProjection,
                                  std::string("EPSG:") + c.arrivalProjection, in},
                                 cs2cs);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream expected(r.out);
        double e = 0, n = 0;
        ASSERT_TRUE(expected >> e >> n) << r.out;
        EXPECT_NEAR(std::stod(q.text(kArrivalEasting)), e, 0.001);
        EXPECT_NEAR(std::stod(q.text(kArrivalNorthing)), n, 0.001);
    }
}

TEST_F(PageRegistryTest, AVerticalCrsWithAnInstalledGeoidGridGivesAltitudesAsCs2csDoes) {
    if (!std::ifstream("/usr/share/proj/egm96_15.gtx"))
        ZELVO_MISSING_PREREQUISITE("egm96_15.gtx is not installed (Debian package proj-data)");
    CZelvoApp app;
    app.ui = &ui_;
    PageModel& p = page(1, {}, &app);
    // The registry's vertical CRS whose grid lies on a listed system; NGF-IGN69, whose grids
    // proj-data does not carry, is not offered.
    const Names verticals = p.entries(kVerticalSystems);
    EXPECT_TRUE(has(verticals, "EGM96 height (EPSG:5773)"));
    EXPECT_FALSE(has(verticals, "NGF-IGN69 height (EPSG:5720)"));

    p.matchChosen(kDepartureSystems, "4326");
    chooseCode(p, kDepartureTypes, kGeographic);
    p.matchChosen(kArrivalSystems, "4326");
    chooseCode(p, kArrivalTypes, kGeographic);
    p.clicked(kHeightRadio);
    choose(p, kVerticalSystems, "EGM96 height (EPSG:5773)");
    p.setText(kDepartureX, "5");
    p.setText(kDepartureY, "45");
    p.setText(kDepartureHeight, "100");
    p.compute();
    ASSERT_TRUE(p.resultShown()) << p.comment() << (ui_.messages.empty() ? "" : ui_.messages.back().text);

    const std::string in = work_.file("cs2cs_input.txt");
    std::ofstream(in) << "45 5 100\n";
    test::RunOptions cs2cs;
    cs2cs.program = "/usr/bin/cs2cs";
    const auto r = test::run({"-f", "%.4f", "EPSG:4979", "EPSG:4326+5773", in}, cs2cs);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream expected(r.out);
    double lat = 0, lon = 0, altitude = 0;
    ASSERT_TRUE(expected >> lat >> lon >> altitude) << r.out;
    EXPECT_NEAR(std::stod(p.text(kArrivalAltitude)), altitude, 0.001);
}

}  // namespace
}  // namespace zelvo
