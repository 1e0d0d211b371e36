// EPSG registry codes on the command line, against PROJ on the same registry objects: projinfo
// gives the definitions, proj and cct compute.

#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch_fixture.hpp"
#include "platform/number_text.hpp"

namespace zelvo {
namespace {

test::RunOptions tool(const std::string& program) {
    test::RunOptions options;
    options.program = program;
    return options;
}

bool toolRuns(const std::string& program) { return test::run({"--version"}, tool(program)).exitCode >= 0; }

class Registry : public Batch {
protected:
    void SetUp() override {
        Batch::SetUp();
        for (const char* program : {"/usr/bin/projinfo", "/usr/bin/cct", "/usr/bin/proj"})
            if (!toolRuns(program)) ZELVO_MISSING_PREREQUISITE("PROJ's tools are not installed (Debian package proj-bin)");
        if (!std::ifstream("/usr/share/proj/proj.db"))
            ZELVO_MISSING_PREREQUISITE("PROJ's database is not installed (Debian package proj-data)");
    }

    // The single-line PROJ string projinfo gives for a CRS or (with -k operation) an operation.
    std::string definition(const std::string& code, bool operation = false) {
        std::vector<std::string> args = {"-o", "PROJ", "-q", "--single-line"};
        if (operation) args.insert(args.end(), {"-k", "operation"});
        args.push_back(code);
        const auto r = test::run(args, tool("/usr/bin/projinfo"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string out = r.out;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        if (const auto crs = out.find(" +type=crs"); crs != std::string::npos) out.erase(crs, 10);
        return out;
    }

    // The numbers a PROJ tool prints for one input line.
    std::vector<double> proj(const std::string& program, const std::string& input, const std::string& definition,
                             bool inverse = false) {
        const std::string in = file("proj_input.txt");
        std::ofstream(in) << input << "\n";
        std::vector<std::string> args = program == "/usr/bin/cct" ? std::vector<std::string>{"-d", "9"}
                                                               : std::vector<std::string>{"-f", "%.6f"};
        if (inverse) args.push_back("-I");
        for (const std::string& word : test::words(definition)) args.push_back(word);
        args.push_back(in);
        const auto r = test::run(args, tool(program));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<double> values;
        FieldScanner scanner(r.out);
        double v = 0;
        while (scanner.readDouble(v)) values.push_back(v);
        return values;
    }
};

// A point-mode run between two registry systems, geographic in degrees from Greenwich both ways.
std::string geographicRun(int from, int to, double lon, double lat) {
    return fmt::sprintf("-type 1 -mode 0 -sys1 EPSG:%d -sys2 EPSG:%d -typcoor1 2 2 EPSG:8901 -typcoor2 2 2 EPSG:8901 "
                        "-lon %.10g -lat %.10g -he 0",
                        from, to, lon, lat);
}

// Zelvo's longitude and latitude against cct's latitude and longitude, within 1e-8 degree (about a
// millimetre).
void expectSamePosition(const std::vector<double>& lonLat, const std::vector<double>& latLon) {
    ASSERT_GE(lonLat.size(), 2u);
    ASSERT_GE(latLon.size(), 2u);
    EXPECT_NEAR(lonLat[0], latLon[1], 1e-8);
    EXPECT_NEAR(lonLat[1], latLon[0], 1e-8);
}

TEST_F(Registry, ProjectedSystemsOfEverySupportedMethodAgreeWithProj) {
    struct Case {
        int projected, base;  // EPSG codes
        double lon, lat;
        // Axes pointing west and south: PROJ's definition turns them, which only cs2cs applies,
        // giving them in the CRS's order (Krovak's southing first, where Zelvo writes the westing
        // as its easting).
        enum { Definition, Turned, TurnedSouthingFirst } oracle = Definition;
    } cases[] = {
        {2154, 4171, 2.5, 46.8},      // Lambert conic (2SP)
        {27700, 4277, -1.5, 52.5},    // transverse Mercator, OSGB 1936
        {32631, 4326, 3.5, 45.0},     // UTM
        {2272, 4269, -76.5, 40.2},    // Lambert conic (2SP) in US survey feet
        {3035, 4258, 10.1, 52.2},     // Lambert azimuthal equal-area
        {28992, 4289, 5.3, 52.1},     // oblique stereographic
        {3031, 4326, 30.0, -75.0},    // polar stereographic (B)
        {3395, 4326, -60.0, -20.0},   // Mercator (A)
        {3577, 4283, 135.0, -25.0},   // Albers equal-area
        {5514, 4156, 15.0, 49.5},     // Krovak, north orientated
        {2193, 4167, 174.8, -41.3},   // transverse Mercator, NZGD2000
        {3067, 4258, 25.0, 62.0},     // ETRS-TM35FIN
        {2101, 4249, -71.6, 10.5},    // Lambert conic (1SP)
        {27572, 4275, 2.3, 46.8},     // Lambert conic (1SP), longitudes from Paris
        {2046, 4148, 15.5, -28.0, Case::Turned},  // transverse Mercator (south orientated)
        {5041, 4326, 30.0, 85.0},     // polar stereographic (A)
        {3388, 4284, 51.0, 41.0},     // Mercator (B)
        {3068, 4314, 13.4, 52.5},     // Cassini-Soldner
        {3078, 4269, -85.0, 44.0},    // Hotine oblique Mercator (A)
        {2057, 4153, 52.6, 27.5},     // Hotine oblique Mercator (B)
        {5513, 4156, 15.0, 49.5, Case::TurnedSouthingFirst},  // Krovak
    };
    // (Swiss LV95, EPSG:2056, is left out: PROJ computes it with its own Swiss oblique Mercator,
    // which differs from the EPSG method by centimetres. So is the west-orientated Lambert conic,
    // EPSG:2218 and the other Greenland zones, which PROJ does not compute: the method's own test
    // checks it against PROJ's Lambert conic with its axis turned; and polar stereographic (C),
    // EPSG:2985, which PROJ does not export as a definition of its own.)
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EPSG:" << c.projected);
        const std::string base = "EPSG:" + std::to_string(c.base);
        const std::vector<double> mine = pointValues(fmt::sprintf(
            "-type 1 -mode 0 -sys1 %s -sys2 %s -typcoor1 2 2 EPSG:8901 -typcoor2 3 EPSG:%d -lon %.10g -lat %.10g -he 0",
            base, base, c.projected, c.lon, c.lat));
        std::vector<double> expected;
        if (c.oracle != Case::Definition) {
            const std::string in = file("cs2cs_input.txt");
            std::ofstream(in) << fmt::sprintf("%.10g %.10g\n", c.lat, c.lon);
            const auto r = test::run({"-f", "%.6f", base, "EPSG:" + std::to_string(c.projected), in}, tool("/usr/bin/cs2cs"));
            ASSERT_EQ(r.exitCode, 0) << r.err;
            FieldScanner scanner(r.out);
            for (double v = 0; scanner.readDouble(v);) expected.push_back(v);
            if (c.oracle == Case::TurnedSouthingFirst && expected.size() >= 2) std::swap(expected[0], expected[1]);
        } else {
            expected = proj("/usr/bin/proj", fmt::sprintf("%.10g %.10g", c.lon, c.lat),
                            definition("EPSG:" + std::to_string(c.projected)));
        }
        ASSERT_GE(mine.size(), 2u);
        ASSERT_GE(expected.size(), 2u);
        EXPECT_NEAR(mine[0], expected[0], 0.001);
        EXPECT_NEAR(mine[1], expected[1], 0.001);
    }
}

TEST_F(Registry, HelmertTransformationsOfEachConventionAgreeWithCct) {
    struct Case {
        const char* what;
        int from, to;    // geodetic CRS
        int operation;   // the registry's most accurate transformation between their datums
        double lon, lat;
    } cases[] = {
        {"geocentric translations", 4275, 4326, 1193, 2.1, 47.1},
        {"position vector", 4277, 4326, 1314, -1.5, 52.5},
        {"coordinate frame", 4289, 4258, 9281, 5.1, 52.1},
        {"coordinate frame, taken backwards", 4258, 4289, 9281, 5.1, 52.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The registry lists it from its source: the other way is its inverse.
        expectSamePosition(pointValues(geographicRun(c.from, c.to, c.lon, c.lat)),
                           proj("/usr/bin/cct", fmt::sprintf("%.10g %.10g 0 0", c.lat, c.lon),
                                definition("EPSG:" + std::to_string(c.operation), true), c.from == 4258));
    }
}

TEST_F(Registry, APointTakesTheMostAccurateTransformationWhoseAreaHoldsIt) {
    // ED50 to WGS 84: the registry has some forty, country by country.
    struct Case {
        const char* where;
        double lon, lat;
        int operation;
    } cases[] = {
        {"Madrid: (28), 1.5 m, Spain; the 1 m ones are elsewhere", -3.7, 40.4, 1633},
        {"Portugal: (34), 1 m", -8.0, 39.5, 1989},
        {"Oslo: (18), 1 m, the North Sea and Norway", 10.7, 59.9, 1311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        expectSamePosition(pointValues(geographicRun(4230, 4326, c.lon, c.lat)),
                           proj("/usr/bin/cct", fmt::sprintf("%.10g %.10g 0 0", c.lat, c.lon),
                                definition("EPSG:" + std::to_string(c.operation), true)));
    }
}

TEST_F(Registry, DatumsThatNoTransformationLinksGoThroughWgs84) {
    // NTF to BD72 near the Belgian border: NTF to WGS 84 (1), then BD72 to WGS 84 (1) backwards,
    // each step keeping the point's height as PROJ's pipelines do.
    const double lon = 4.0, lat = 50.0;
    // An annotated arrival file says how in its precision text.
    std::ofstream(file("in.txt")) << "P1 4.0 50.0 0\n";
    const auto r = zelvo("-v -type 1 -mode 1 -sys1 EPSG:4275 -sys2 EPSG:4313 -typcoor1 2 2 EPSG:8901 -f1 1 " +
                         file("in.txt") + " -typcoor2 2 2 EPSG:8901 -f2 1 " + file("out.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::ifstream out(file("out.txt"));
    const std::string written((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("2m (par WGS 84)"), std::string::npos) << written;  // "de 1 à 2m", written in Latin-1
    const std::vector<double> wgs84 =
        proj("/usr/bin/cct", fmt::sprintf("%.10g %.10g 0 0", lat, lon), definition("EPSG:1193", true));
    ASSERT_GE(wgs84.size(), 2u);
    expectSamePosition(pointValues(geographicRun(4275, 4313, lon, lat)),
                       proj("/usr/bin/cct", fmt::sprintf("%.12g %.12g 0 0", wgs84[0], wgs84[1]),
                            definition("EPSG:1609", true), /*inverse=*/true));
}

TEST_F(Registry, NtV2GridsOfProjDataAgreeWithCct) {
    // PROJ's definitions name its own grid files; Debian's proj-data ships them by their older
    // names, which the registry also lists. The French grid is the one the registry names after
    // its RGF93-to-NTF transformation but whose file shifts NTF to RGF93: PROJ applies it inverted.
    struct Case {
        const char* what;
        int from, to;        // geodetic CRS
        int operation;       // the registry's NTv2 transformation
        bool inverse;        // the run goes from the operation's target to its source
        const char* projName;
        const char* installedName;
        double lon, lat;
    } cases[] = {
        {"NTF to RGF93, ntf_r93.gsb", 4275, 4171, 15958, true, "fr_ign_ntf_r93.tif", "ntf_r93.gsb", 2.3, 48.8},
        {"RGF93 to NTF, ntf_r93.gsb", 4171, 4275, 15958, false, "fr_ign_ntf_r93.tif", "ntf_r93.gsb", -1.5, 47.2},
        {"DHDN to ETRS89, BETA2007.gsb", 4314, 4258, 15948, false, "de_adv_BETA2007.tif", "BETA2007.gsb", 10.0, 51.0},
        {"NZGD49 to NZGD2000, nzgd2kgrid0005.gsb", 4272, 4167, 1568, false, "nz_linz_nzgd2kgrid0005.tif",
         "nzgd2kgrid0005.gsb", 174.8, -41.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!std::ifstream(std::string("/usr/share/proj/") + c.installedName))
            ZELVO_MISSING_PREREQUISITE(std::string(c.installedName) + " is not installed (Debian package proj-data)");
        std::string pipeline = definition("EPSG:" + std::to_string(c.operation), true);
        const auto grid = pipeline.find(c.projName);
        ASSERT_NE(grid, std::string::npos) << pipeline;
        pipeline.replace(grid, std::string(c.projName).size(), c.installedName);
        const std::string run = fmt::sprintf("-type 2 -mode 0 -sys1 EPSG:%d -sys2 EPSG:%d -typcoor1 2 2 EPSG:8901 "
                                             "-typcoor2 2 2 EPSG:8901 -lon %.10g -lat %.10g -he 0",
                                             c.from, c.to, c.lon, c.lat);
        expectSamePosition(pointValues(run),
                           proj("/usr/bin/cct", fmt::sprintf("%.10g %.10g 0 0", c.lat, c.lon), pipeline, c.inverse));
    }
    // Without a grid transformation between the datums, the grid type is refused as with the
    // catalogue.
    const auto r = zelvo("-type 2 -mode 0 -sys1 EPSG:4230 -sys2 EPSG:4326 -typcoor1 2 2 1 -typcoor2 2 2 1 -lon 1 -lat 45 -he 0");
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
}

TEST_F(Registry, VerticalSystemsWithAnInstalledGeoidGridAgreeWithCs2cs) {
    if (!std::ifstream("/usr/share/proj/egm96_15.gtx"))
        ZELVO_MISSING_PREREQUISITE("egm96_15.gtx is not installed (Debian package proj-data)");
    // EGM96 heights on WGS 84: an altitude of 100 m at 5° E 45° N.
    const std::vector<double> mine = pointValues(
        "-type 1 -mode 0 -sys1 EPSG:4326 -sys2 EPSG:4326 -alt 2 EPSG:5773 -typcoor1 2 2 EPSG:8901 "
        "-typcoor2 2 2 EPSG:8901 -lon 5 -lat 45 -H 100");
    const std::string in = file("cs2cs_input.txt");
    std::ofstream(in) << "45 5 100\n";
    const auto r = test::run({"-f", "%.6f", "EPSG:4326+5773", "EPSG:4979", in}, tool("/usr/bin/cs2cs"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<double> expected;
    FieldScanner scanner(r.out);
    for (double v = 0; scanner.readDouble(v);) expected.push_back(v);
    ASSERT_GE(mine.size(), 4u);
    ASSERT_GE(expected.size(), 3u);
    EXPECT_NEAR(mine[2], expected[2], 0.001);  // the ellipsoidal height
    EXPECT_NEAR(mine[3], 100.0, 0.0005);       // the altitude, given back
}

TEST_F(Registry, DatumsSeenFromAnotherPrimeMeridianAreTheirGreenwichSystem) {
    // The registry defines NTF (Paris) as NTF seen from Paris (a longitude rotation): both codes
    // name one system, and NTF (Paris) / Lambert zone II counts its longitudes from Paris.
    struct Case {
        const char* arguments;
        const char* cs2csFrom;
        const char* cs2csTo;
        const char* cs2csInput;  // latitude and longitude in degrees, or easting and northing
    } cases[] = {
        {"-sys1 EPSG:4807 -sys2 EPSG:4275 -typcoor1 2 3 EPSG:8903 -lon 0 -lat 60", "EPSG:4807", "EPSG:4275", "54 0"},
        {"-sys1 EPSG:4807 -sys2 EPSG:4326 -typcoor1 2 3 EPSG:8903 -lon 0 -lat 60", "EPSG:4807", "EPSG:4326", "54 0"},
        {"-sys1 EPSG:4275 -sys2 EPSG:4275 -typcoor1 3 EPSG:27572 -E 600000 -N 2200000", "EPSG:27572", "EPSG:4275",
         "600000 2200000"},
        {"-sys1 EPSG:4807 -sys2 EPSG:4275 -typcoor1 3 EPSG:27572 -E 632000 -N 2411000", "EPSG:27572", "EPSG:4275",
         "632000 2411000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::vector<double> mine =
            pointValues(std::string("-type 1 -mode 0 ") + c.arguments + " -typcoor2 2 2 EPSG:8901 -he 0");
        const std::string in = file("cs2cs_input.txt");
        std::ofstream(in) << c.cs2csInput << "\n";
        const auto r = test::run({"-f", "%.9f", c.cs2csFrom, c.cs2csTo, in}, tool("/usr/bin/cs2cs"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<double> latLon;
        FieldScanner scanner(r.out);
        for (double v = 0; scanner.readDouble(v);) latLon.push_back(v);
        expectSamePosition(mine, latLon);
    }
}

TEST_F(Registry, CodesThatCannotBeUsedAreRefusedByName) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"-sys1 EPSG:999999 -sys2 EPSG:4326 -typcoor1 2 2 1", "EPSG:999999 : ce code n'est pas un système géodésique du registre !"},
        {"-sys1 EPSG:2154 -sys2 EPSG:4326 -typcoor1 2 2 1", "EPSG:2154 : ce code n'est pas un système géodésique du registre !"},
        {"-sys1 EPSG:4140 -sys2 EPSG:4326 -typcoor1 2 2 1", "EPSG:4140 : système abandonné par le registre !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -typcoor1 3 EPSG:3857", "EPSG:3857 : méthode de projection non prise en charge (EPSG:1024) !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -typcoor1 3 EPSG:2154", "EPSG:2154 : projection d'un autre système !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -typcoor1 2 2 EPSG:4326", "EPSG:4326 : ce code n'est pas un méridien du registre !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -alt 2 EPSG:4326 -typcoor1 2 2 1", "EPSG:4326 : ce code n'est pas un système vertical du registre !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -alt 2 EPSG:5704 -typcoor1 2 2 1", "EPSG:5704 : système vertical abandonné par le registre !"},
        {"-sys1 EPSG:4326 -sys2 EPSG:4326 -alt 2 EPSG:5720 -typcoor1 2 2 1",
         "EPSG:5720 : aucune grille de géoïde de ce système vertical n'est installée !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = zelvo(std::string("-type 1 -mode 0 ") + c.arguments + " -typcoor2 2 2 1 -lon 1 -lat 45 -he 0");
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    }
}

TEST_F(Registry, AnUnreadableRegistryIsSaid) {
    std::ofstream(file("proj.db")) << "not a database";
    const auto r = zelvo("-type 1 -mode 0 -sys1 EPSG:4326 -sys2 EPSG:4326 -typcoor1 2 2 1 -typcoor2 2 2 1 -lon 1 -lat 45 -he 0",
                         {{"PROJ_DATA", work_.str()}});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE((r.out + r.err).find("Registre EPSG illisible : " + file("proj.db")), std::string::npos) << r.out << r.err;
}

// The registry's refusals in the user's language: the database that cannot be read, a code of
// another kind.
TEST_F(Registry, RefusalsFollowTheLanguage) {
    test::writeFile(file("bad/proj.db"), "not a database");
    const std::string point = " -typcoor1 2 2 1 -typcoor2 2 2 1 -lon 1 -lat 45 -he 0";
    const std::string unreadable = "-type 1 -mode 0 -sys1 EPSG:4326 -sys2 EPSG:4326" + point;
    const std::string notASystem = "-type 1 -mode 0 -sys1 EPSG:9999 -sys2 EPSG:4326" + point;
    const struct Case {
        const char* lang;
        std::string line;
        std::string projData;
        std::string err;
    } cases[] = {
        {"fr_FR.UTF-8", unreadable, file("bad"), "Registre EPSG illisible : " + file("bad/proj.db") + " !\n"},
        {"en_US.UTF-8", unreadable, file("bad"), "Unreadable EPSG registry: " + file("bad/proj.db") + "!\n"},
        {"fr_FR.UTF-8", notASystem, "",
         "EPSG:9999 : ce code n'est pas un système géodésique du registre !\n"},
        {"en_US.UTF-8", notASystem, "", "EPSG:9999: this code is not a geodetic system of the registry!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.line);
        std::map<std::string, std::optional<std::string>> env{{"LANG", c.lang},
                                                              {"LANGUAGE", std::nullopt},
                                                              {"LC_ALL", std::nullopt},
                                                              {"LC_MESSAGES", std::nullopt}};
        if (!c.projData.empty()) env["PROJ_DATA"] = c.projData;
        const auto r = zelvo(c.line, env);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace zelvo
