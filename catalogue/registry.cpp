#include "catalogue/registry.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

#include "catalogue/projection_codes.hpp"
#include "platform/paths.hpp"

namespace zelvo {
namespace {

constexpr int kGreenwichCode = 8901;
constexpr int kWgs84System = kRegistryNumbers + 6326;

// One prepared statement, its values bound in order.
class Query {
public:
    Query(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int value) {
        sqlite3_bind_int(statement_, ++bound_, value);
        return *this;
    }
    Query& bind(const char* text) {
        sqlite3_bind_text(statement_, ++bound_, text, -1, SQLITE_TRANSIENT);
        return *this;
    }
    bool next() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_ROW; }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    int integer(int column) const { return sqlite3_column_int(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(statement_, column);
        return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int bound_ = 0;
};

// Radians in one unit of an EPSG angle unit; the units PROJ's table rounds are given exactly.
// Nothing for sexagesimal units, which are not proportional.
std::optional<double> radiansPerUnit(sqlite3* db, int uom) {
    switch (uom) {
        case 9101: return 1.0;
        case 9102: return std::numbers::pi / 180.0;
        case 9104: return std::numbers::pi / 648000.0;
        case 9105: return std::numbers::pi / 200.0;
        case 9109: return 1e-6;
        case 9110: return std::nullopt;
        default: break;
    }
    Query q(db, "SELECT conv_factor FROM unit_of_measure WHERE auth_name = 'EPSG' AND code = ? AND type = 'angle'");
    q.bind(uom);
    if (!q.next() || q.isNull(0)) return std::nullopt;
    return q.real(0);
}

// An angle of the registry in decimal degrees.
std::optional<double> degrees(sqlite3* db, double value, int uom) {
    if (uom == 9110) {
        // Sexagesimal DMS: DDD.MMSSsss.
        const double sign = value < 0 ? -1.0 : 1.0;
        const double v = std::abs(value);
        const double d = std::floor(v);
        const double mmss = (v - d) * 100.0;
        const double m = std::floor(mmss + 1e-9);
        const double s = (mmss - m) * 100.0;
        return sign * (d + m / 60.0 + s / 3600.0);
    }
    if (uom == 9102) return value;
    const auto factor = radiansPerUnit(db, uom);
    if (!factor) return std::nullopt;
    return value * *factor * 180.0 / std::numbers::pi;
}

// Metres in one unit of an EPSG length unit, or nothing.
std::optional<double> metresPerUnit(sqlite3* db, int uom) {
    if (uom == 9001) return 1.0;
    Query q(db, "SELECT conv_factor FROM unit_of_measure WHERE auth_name = 'EPSG' AND code = ? AND type = 'length'");
    q.bind(uom);
    if (!q.next() || q.isNull(0)) return std::nullopt;
    return q.real(0);
}

// The precision class of an accuracy in metres (negative: unknown).
int precisionCodeOf(double accuracy) {
    if (accuracy < 0) return 0;
    if (accuracy < 0.01) return 88888888;
    if (accuracy <= 0.05) return 1;
    if (accuracy <= 0.10) return 2;
    if (accuracy <= 0.20) return 3;
    if (accuracy <= 0.50) return 4;
    if (accuracy <= 1.0) return 10;
    if (accuracy <= 2.0) return 5;
    if (accuracy <= 5.0) return 6;
    return 99;
}

// The area of use of a registry object as an extent of the given system (and projection); the
// whole world for an area across the antimeridian, which an extent cannot hold.
CZone areaOfUse(sqlite3* db, const char* table, int code, int system, int projection) {
    CZone zone;
    zone.regNumber = system;
    zone.prcNumber = projection;
    zone.min.lon = -180, zone.min.lat = -90, zone.max.lon = 180, zone.max.lat = 90;
    Query q(db,
            "SELECT e.south_lat, e.north_lat, e.west_lon, e.east_lon FROM usage u JOIN extent e "
            "ON e.auth_name = u.extent_auth_name AND e.code = u.extent_code "
            "WHERE u.object_table_name = ? AND u.object_auth_name = 'EPSG' AND u.object_code = ? "
            "ORDER BY (e.north_lat - e.south_lat) * (e.east_lon - e.west_lon) DESC");
    q.bind(table).bind(code);
    if (q.next() && q.real(2) <= q.real(3)) {
        zone.min.lat = q.real(0), zone.max.lat = q.real(1);
        zone.min.lon = q.real(2), zone.max.lon = q.real(3);
    }
    return zone;
}

RegistryError refused(RegistryRefusal reason, int code, int method = 0) {
    RegistryError error;
    error.reason = reason;
    error.code = code;
    error.method = method;
    return error;
}

RegistryError refused(RegistryRefusal reason, const std::string& path) {
    RegistryError error;
    error.reason = reason;
    error.detail = path;
    return error;
}

bool hasRecord(const auto& list, int number) { return findByNumber(list, number) != nullptr; }

// The datum whose system stands for a datum: the datum itself, or, for a datum the registry
// defines as another seen from a prime meridian other than Greenwich (a longitude rotation:
// NTF (Paris) and NTF, Monte Mario (Rome) and Monte Mario), that other datum. Both have the same
// ellipsoid and the same place in space; the meridian is the coordinates' business.
int systemDatum(sqlite3* db, int datum) {
    Query q(db, "SELECT t.datum_code FROM other_transformation o "
                "JOIN geodetic_crs s ON s.auth_name = o.source_crs_auth_name AND s.code = o.source_crs_code "
                "JOIN geodetic_crs t ON t.auth_name = o.target_crs_auth_name AND t.code = o.target_crs_code "
                "WHERE o.auth_name = 'EPSG' AND o.deprecated = 0 AND o.method_code = 9601 AND s.datum_code = ? "
                "ORDER BY o.code");
    q.bind(datum);
    return q.next() ? q.integer(0) : datum;
}

// The prime meridian code of a datum; 0 when unknown.
int primeMeridianOf(sqlite3* db, int datum) {
    Query q(db, "SELECT prime_meridian_code FROM geodetic_datum WHERE auth_name = 'EPSG' AND code = ?");
    q.bind(datum);
    return q.next() ? q.integer(0) : 0;
}

// The grid file of a registry grid name, by the names PROJ gives it (the file Debian's proj-data
// ships, PROJ's own, the registry's), in PROJ's folders; empty when none is installed.
std::string installedGrid(const std::string& oldName, const std::string& projName, const std::string& gridName) {
    for (const std::string* name : {&oldName, &projName, &gridName}) {
        if (name->empty() || name->find('/') != std::string::npos) continue;
        for (const std::string& folder : projDataFolders()) {
            const std::string path = joinPath(folder, *name);
            if (fileExists(path)) return path;
        }
    }
    return {};
}

// The folder holding the side file of a grid, among the catalogue's side file folders.
std::string sideFileFolderOf(const Catalogue& catalogue, const std::string& gridPath) {
    const std::string sideFile = splitPath(gridPath).baseName + ".xml";
    for (const std::string& folder : catalogue.gridSideFileFolders)
        if (!folder.empty() && fileExists(joinPath(folder, sideFile))) return folder;
    return {};
}

// The registry's NTv2 transformations: code, source and target datums, the registry's grid name,
// PROJ's name of the file and the older name Debian's proj-data ships.
constexpr const char* kNtv2Transformations =
    "SELECT g.code, s.datum_code, t.datum_code, g.grid_name, ga.proj_grid_name, ga.old_proj_grid_name "
    "FROM grid_transformation g "
    "JOIN geodetic_crs s ON s.auth_name = g.source_crs_auth_name AND s.code = g.source_crs_code "
    "JOIN geodetic_crs t ON t.auth_name = g.target_crs_auth_name AND t.code = g.target_crs_code "
    "LEFT JOIN grid_alternatives ga ON ga.original_grid_name = g.grid_name "
    "WHERE g.auth_name = 'EPSG' AND g.deprecated = 0 AND g.method_code = 9615";

// Registry grids whose file holds the shifts from the transformation's target to its source: the
// registry names the French grid after its RGF93-to-NTF transformations, but the file IGN
// publishes shifts NTF coordinates to RGF93.
bool shiftsTargetToSource(const std::string& gridName) { return gridName == "rgf93_ntf.gsb"; }

}  // namespace

std::string registryPath() {
    for (const char* variable : {"PROJ_DATA", "PROJ_LIB"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string_view folders(value);
        while (!folders.empty()) {
            const std::size_t colon = folders.find(':');
            const std::string folder(folders.substr(0, colon));
            folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
            if (folder.empty()) continue;
            const std::string path = folder + "/proj.db";
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fclose(f);
                return path;
            }
        }
    }
    return "/usr/share/proj/proj.db";
}

int registryCode(std::string_view text) {
    if (text.size() < 6) return 0;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != "EPSG:"[i]) return 0;
    long long code = 0;
    for (const char c : text.substr(5)) {
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
        if (code > 99999999) return 0;
    }
    return static_cast<int>(code);
}

std::unique_ptr<Registry> Registry::open(const std::string& path, RegistryError& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        error = refused(RegistryRefusal::Absent, path);
        return nullptr;
    }
    std::unique_ptr<Registry> registry(new Registry(db));
    Query q(db, "SELECT value FROM metadata WHERE key = 'DATABASE.LAYOUT.VERSION.MAJOR'");
    if (!q.next()) {
        error = refused(RegistryRefusal::Unreadable, path);
        return nullptr;
    }
    if (q.integer(0) != 1) {
        error = refused(RegistryRefusal::UnknownLayout, path);
        error.version = q.text(0);
        return nullptr;
    }
    return registry;
}

Registry::~Registry() { sqlite3_close(db_); }

int Registry::addMeridian(Catalogue& catalogue, int code, RegistryError& error) {
    if (code == kGreenwichCode) {
        if (!hasRecord(catalogue.meridians, 1)) {
            CLgo greenwich;
            greenwich.number = 1;
            greenwich.name = "Greenwich";
            greenwich.unit = 2;
            catalogue.meridians.push_back(greenwich);
        }
        return 1;
    }
    const int number = kRegistryNumbers + code;
    if (hasRecord(catalogue.meridians, number)) return number;
    Query q(db_, "SELECT name, longitude, uom_code, deprecated FROM prime_meridian WHERE auth_name = 'EPSG' AND code = ?");
    q.bind(code);
    if (!q.next()) {
        error = refused(RegistryRefusal::NotAMeridian, code);
        return 0;
    }
    if (q.integer(3) != 0) {
        error = refused(RegistryRefusal::DeprecatedMeridian, code);
        return 0;
    }
    CLgo meridian;
    meridian.number = number;
    meridian.name = q.text(0);
    const int uom = q.integer(2);
    // The catalogue's own units where the registry's are one of them (Paris in grads stays so).
    if (uom == 9105) {
        meridian.unit = 3;
        meridian.longitude = q.real(1);
    } else if (uom == 9101) {
        meridian.unit = 1;
        meridian.longitude = q.real(1);
    } else {
        const auto value = degrees(db_, q.real(1), uom);
        if (!value) {
            error = refused(RegistryRefusal::UnknownAngleUnit, code);
            return 0;
        }
        meridian.unit = 2;
        meridian.longitude = *value;
    }
    catalogue.meridians.push_back(meridian);
    return number;
}

int Registry::addSystem(Catalogue& catalogue, int code, RegistryError& error) {
    Query c(db_, "SELECT datum_code, deprecated FROM geodetic_crs WHERE auth_name = 'EPSG' AND code = ?");
    c.bind(code);
    if (!c.next()) {
        error = refused(RegistryRefusal::NotAGeodeticCrs, code);
        return 0;
    }
    if (c.integer(1) != 0) {
        error = refused(RegistryRefusal::DeprecatedSystem, code);
        return 0;
    }
    const int datum = systemDatum(db_, c.integer(0));
    Query crs(db_, "SELECT 0, 0, name, ellipsoid_code, prime_meridian_code FROM geodetic_datum "
                   "WHERE auth_name = 'EPSG' AND code = ?");
    crs.bind(datum);
    if (!crs.next()) {
        error = refused(RegistryRefusal::NotAGeodeticCrs, code);
        return 0;
    }
    const int number = kRegistryNumbers + datum;
    if (hasRecord(catalogue.systems, number)) return number;

    const int ellipsoidCode = crs.integer(3);
    const int ellipsoidNumber = kRegistryNumbers + ellipsoidCode;
    if (!hasRecord(catalogue.ellipsoids, ellipsoidNumber)) {
        Query q(db_, "SELECT name, semi_major_axis, uom_code, inv_flattening, semi_minor_axis FROM ellipsoid "
                     "WHERE auth_name = 'EPSG' AND code = ?");
        q.bind(ellipsoidCode);
        const auto metres = q.next() ? metresPerUnit(db_, q.integer(2)) : std::nullopt;
        if (!metres) {
            error = refused(RegistryRefusal::UnreadableEllipsoid, code);
            return 0;
        }
        CElg e;
        e.number = ellipsoidNumber;
        e.name = q.text(0);
        e.semiMajorAxis = q.real(1) * *metres;
        if (!q.isNull(3) && q.real(3) != 0.0) {
            const double f = 1.0 / q.real(3);
            e.eccentricitySquared = f * (2.0 - f);
            e.thirdParameter = q.real(3);
        } else if (!q.isNull(4)) {
            const double b = q.real(4) * *metres;
            e.eccentricitySquared = 1.0 - (b * b) / (e.semiMajorAxis * e.semiMajorAxis);
            e.secondParameter = b;
        }
        catalogue.ellipsoids.push_back(e);
    }
    const int meridianNumber = addMeridian(catalogue, crs.integer(4), error);
    if (meridianNumber == 0) return 0;

    // Three-dimensional when the registry has a 3-D or geocentric CRS of the datum.
    Query dimension(db_, "SELECT count(*) FROM geodetic_crs WHERE auth_name = 'EPSG' AND datum_code = ? "
                         "AND type IN ('geographic 3D', 'geocentric') AND deprecated = 0");
    dimension.bind(datum);
    const bool threeD = dimension.next() && dimension.integer(0) > 0;

    CReg system;
    system.number = number;
    system.name = crs.text(2);
    system.dimension = threeD ? 3 : 2;
    system.ellipsoid = findByNumber(catalogue.ellipsoids, ellipsoidNumber);
    system.meridian = findByNumber(catalogue.meridians, meridianNumber);
    catalogue.systems.push_back(system);
    catalogue.systemExtents.push_back(areaOfUse(db_, "geodetic_crs", code, number, 0));
    CodeList types;
    types.regNumber = number;
    types.codes = threeD ? std::vector<int>{3, 2, 1} : std::vector<int>{3, 2};
    catalogue.coordinateTypes.push_back(types);
    CodeList units;
    units.regNumber = number;
    units.codes = {12, 11, 10, 6, 5, 4, 3, 2, 1};
    catalogue.units.push_back(units);
    return number;
}

int Registry::addProjection(Catalogue& catalogue, int code, int systemNumber, RegistryError& error) {
    const int number = kRegistryNumbers + code;
    if (hasRecord(catalogue.projections, number)) return number;
    Query crs(db_, "SELECT p.name, p.deprecated, g.datum_code, p.coordinate_system_code, c.method_code, "
                   "c.param1_code, c.param1_value, c.param1_uom_code, c.param2_code, c.param2_value, c.param2_uom_code, "
                   "c.param3_code, c.param3_value, c.param3_uom_code, c.param4_code, c.param4_value, c.param4_uom_code, "
                   "c.param5_code, c.param5_value, c.param5_uom_code, c.param6_code, c.param6_value, c.param6_uom_code, "
                   "c.param7_code, c.param7_value, c.param7_uom_code "
                   "FROM projected_crs p "
                   "JOIN geodetic_crs g ON g.auth_name = p.geodetic_crs_auth_name AND g.code = p.geodetic_crs_code "
                   "JOIN conversion_table c ON c.auth_name = p.conversion_auth_name AND c.code = p.conversion_code "
                   "WHERE p.auth_name = 'EPSG' AND p.code = ?");
    crs.bind(code);
    if (!crs.next()) {
        error = refused(RegistryRefusal::NotAProjectedCrs, code);
        return 0;
    }
    if (crs.integer(1) != 0) {
        error = refused(RegistryRefusal::DeprecatedProjection, code);
        return 0;
    }
    if (kRegistryNumbers + systemDatum(db_, crs.integer(2)) != systemNumber) {
        error = refused(RegistryRefusal::ProjectionOfAnotherSystem, code);
        return 0;
    }
    const int method = crs.integer(4);
    if (!isEpsgMethodKind(method)) {
        error = refused(RegistryRefusal::UnsupportedMethod, code, method);
        return 0;
    }
    // The linear unit of the coordinates: that of the first axis, easting and northing alike.
    Query axis(db_, "SELECT uom_code FROM axis WHERE coordinate_system_auth_name = 'EPSG' AND "
                    "coordinate_system_code = ? ORDER BY coordinate_system_order");
    axis.bind(crs.integer(3));
    const int linearUnit = axis.next() ? axis.integer(0) : 0;
    const auto axisMetres = linearUnitMetres(linearUnit) > 0.0 ? metresPerUnit(db_, linearUnit) : std::nullopt;
    if (!axisMetres) {
        error = refused(RegistryRefusal::UnsupportedLinearUnit, code);
        return 0;
    }
    // Longitudes of origin count from the prime meridian of the base CRS's own datum (Paris for
    // NTF (Paris) / Lambert zone II), which may not be its system's.
    const int meridianNumber = addMeridian(catalogue, primeMeridianOf(db_, crs.integer(2)), error);
    if (meridianNumber == 0) return 0;
    CPrc p;
    p.number = number;
    p.name = crs.text(0);
    p.kind = method;
    p.unit = 2;
    p.linearUnit = linearUnit;
    p.meridian = findByNumber(catalogue.meridians, meridianNumber);
    for (int i = 0; i < 7; ++i) {
        const int column = 5 + 3 * i;
        if (crs.isNull(column)) continue;
        const int parameter = crs.integer(column);
        const double value = crs.real(column + 1);
        const int uom = crs.integer(column + 2);
        double* angle = nullptr;
        double* length = nullptr;
        switch (parameter) {
            case 8802: case 8822: case 8812: case 8833: angle = &p.longitudeOrigin; break;
            case 8801: case 8821: case 8811: angle = &p.latitudeOrigin; break;
            case 8823: case 8832: case 8813: case 1036: angle = &p.parallel1; break;
            case 8824: case 8814: case 8818: angle = &p.parallel2; break;
            case 8805: case 8815: case 8819: p.scaleFactor = value; break;
            case 8806: case 8826: case 8816: length = &p.falseEasting; break;
            case 8807: case 8827: case 8817: length = &p.falseNorthing; break;
            default: break;
        }
        if (angle != nullptr) {
            const auto d = degrees(db_, value, uom);
            if (!d) {
                error = refused(RegistryRefusal::UnknownAngleUnit, code);
                return 0;
            }
            *angle = *d;
        } else if (length != nullptr) {
            const auto metres = metresPerUnit(db_, uom);
            if (!metres) {
                error = refused(RegistryRefusal::UnsupportedLinearUnit, code);
                return 0;
            }
            *length = uom == linearUnit ? value : value * *metres / *axisMetres;
        }
    }
    catalogue.projections.push_back(p);
    catalogue.projectionUses.push_back({systemNumber, number});
    catalogue.projectionExtents.push_back(areaOfUse(db_, "projected_crs", code, systemNumber, number));
    return number;
}

int Registry::addTransformations(Catalogue& catalogue, int systemA, int systemB) {
    const int direct = addDirectTransformations(catalogue, systemA, systemB);
    if (direct > 0 || systemA == kWgs84System || systemB == kWgs84System) return direct;
    // None links the two datums: through WGS 84, as PROJ does.
    RegistryError unused;
    if (addSystem(catalogue, 4326, unused) != kWgs84System) return 0;
    return addDirectTransformations(catalogue, systemA, kWgs84System) +
           addDirectTransformations(catalogue, kWgs84System, systemB);
}

int Registry::addDirectTransformations(Catalogue& catalogue, int systemA, int systemB) {
    const int datumA = systemA - kRegistryNumbers, datumB = systemB - kRegistryNumbers;
    Query q(db_, "SELECT h.code, h.method_code, s.datum_code, h.accuracy, h.tx, h.ty, h.tz, h.translation_uom_code, "
                 "h.rx, h.ry, h.rz, h.rotation_uom_code, h.scale_difference, h.scale_difference_uom_code "
                 "FROM helmert_transformation_table h "
                 "JOIN geodetic_crs s ON s.auth_name = h.source_crs_auth_name AND s.code = h.source_crs_code "
                 "JOIN geodetic_crs t ON t.auth_name = h.target_crs_auth_name AND t.code = h.target_crs_code "
                 "WHERE h.auth_name = 'EPSG' AND h.deprecated = 0 "
                 "AND h.method_code IN (9603, 9606, 9607, 1031, 1032, 1033) "
                 "AND ((s.datum_code = ? AND t.datum_code = ?) OR (s.datum_code = ? AND t.datum_code = ?)) "
                 "ORDER BY h.accuracy IS NULL, h.accuracy, h.code");
    q.bind(datumA).bind(datumB).bind(datumB).bind(datumA);
    int added = 0;
    while (q.next()) {
        const int number = kRegistryNumbers + q.integer(0);
        if (std::any_of(catalogue.transformations.begin(), catalogue.transformations.end(),
                        [number](const CTsg& existing) { return existing.number == number; }))
            continue;
        const auto metres = metresPerUnit(db_, q.integer(7));
        if (!metres) continue;
        CTsg t;
        t.number = number;
        t.type = 1;
        const bool forward = q.integer(2) == datumA;
        t.sourceNumber = forward ? systemA : systemB;
        t.targetNumber = forward ? systemB : systemA;
        t.source = findByNumber(catalogue.systems, t.sourceNumber);
        t.target = findByNumber(catalogue.systems, t.targetNumber);
        t.tx = q.real(4) * *metres;
        t.ty = q.real(5) * *metres;
        t.tz = q.real(6) * *metres;
        const int method = q.integer(1);
        if (method != 9603 && method != 1031) {
            const auto radians = radiansPerUnit(db_, q.integer(11));
            if (!radians || q.isNull(12)) continue;
            // Arc-seconds, position vector: a coordinate frame rotation turns the other way.
            const double toSeconds = *radians / (std::numbers::pi / 648000.0) * (method == 9607 || method == 1032 ? -1.0 : 1.0);
            t.rx = q.real(8) * toSeconds;
            t.ry = q.real(9) * toSeconds;
            t.rz = q.real(10) * toSeconds;
            const int scaleUnit = q.integer(13);
            t.scale = scaleUnit == 9202 ? q.real(12) : scaleUnit == 9201 ? q.real(12) * 1e6 : q.real(12);
        }
        t.precisionCode = precisionCodeOf(q.isNull(3) ? -1.0 : q.real(3));
        t.registryCode = q.integer(0);
        const CZone area = areaOfUse(db_, "helmert_transformation", t.registryCode, 0, 0);
        t.hasArea = !(area.min.lon == -180 && area.max.lon == 180 && area.min.lat == -90 && area.max.lat == 90);
        t.west = area.min.lon, t.south = area.min.lat, t.east = area.max.lon, t.north = area.max.lat;
        catalogue.transformations.push_back(t);
        ++added;
    }
    return added;
}

int Registry::addGridTransformations(Catalogue& catalogue, int systemA, int systemB) {
    const int datumA = systemA - kRegistryNumbers, datumB = systemB - kRegistryNumbers;
    Query q(db_, (std::string(kNtv2Transformations) +
                  " AND ((s.datum_code = ? AND t.datum_code = ?) OR (s.datum_code = ? AND t.datum_code = ?)) "
                  "ORDER BY g.accuracy IS NULL, g.accuracy, g.code")
                     .c_str());
    q.bind(datumA).bind(datumB).bind(datumB).bind(datumA);
    int added = 0;
    while (q.next()) {
        const std::string path = installedGrid(q.text(5), q.text(4), q.text(3));
        if (path.empty()) continue;
        const bool sourceIsA = (q.integer(1) == datumA) != shiftsTargetToSource(q.text(3));
        const int from = sourceIsA ? systemA : systemB, to = sourceIsA ? systemB : systemA;
        if (std::any_of(catalogue.grids3D.begin(), catalogue.grids3D.end(), [&](const Grid3DEntry& e) {
                return e.fileName == path && e.regNumberA == from && e.regNumberB == to;
            }))
            continue;
        catalogue.grids3D.push_back({path, from, to, sideFileFolderOf(catalogue, path), q.integer(0)});
        ++added;
    }
    // The companion record a grid transformation needs between its systems: the most accurate
    // Helmert translation of the registry between them, if any (an NTv2 grid shifts geographic
    // coordinates and reads none of it).
    if (added > 0 && std::none_of(catalogue.transformations.begin(), catalogue.transformations.end(), [&](const CTsg& t) {
            return t.type == 2 && ((t.sourceNumber == systemA && t.targetNumber == systemB) ||
                                   (t.sourceNumber == systemB && t.targetNumber == systemA));
        })) {
        CTsg companion;
        companion.type = 2;
        companion.sourceNumber = systemA;
        companion.targetNumber = systemB;
        for (const CTsg& t : catalogue.transformations)
            if (t.type == 1 && t.registryCode != 0 && t.sourceNumber == systemA && t.targetNumber == systemB) {
                companion.tx = t.tx, companion.ty = t.ty, companion.tz = t.tz;
                break;
            }
        companion.source = findByNumber(catalogue.systems, systemA);
        companion.target = findByNumber(catalogue.systems, systemB);
        catalogue.transformations.push_back(companion);
    }
    return added;
}

int Registry::addVerticalSystem(Catalogue& catalogue, int code, RegistryError& error) {
    const int number = kRegistryNumbers + code;
    if (hasRecord(catalogue.verticalSystems, number)) return number;
    Query crs(db_, "SELECT name, deprecated FROM vertical_crs WHERE auth_name = 'EPSG' AND code = ?");
    crs.bind(code);
    if (!crs.next()) {
        error = refused(RegistryRefusal::NotAVerticalCrs, code);
        return 0;
    }
    if (crs.integer(1) != 0) {
        error = refused(RegistryRefusal::DeprecatedVerticalCrs, code);
        return 0;
    }
    Query q(db_, "SELECT g.code, g.source_crs_code, g.grid_name, ga.proj_grid_name, ga.old_proj_grid_name "
                 "FROM grid_transformation g "
                 "LEFT JOIN grid_alternatives ga ON ga.original_grid_name = g.grid_name "
                 "WHERE g.auth_name = 'EPSG' AND g.deprecated = 0 AND g.target_crs_auth_name = 'EPSG' "
                 "AND g.target_crs_code = ? AND g.source_crs_auth_name = 'EPSG' "
                 "AND g.method_name LIKE 'Geographic3D to GravityRelatedHeight%' "
                 "ORDER BY g.accuracy IS NULL, g.accuracy, g.code");
    q.bind(code);
    std::vector<Grid1DEntry> grids;
    while (q.next()) {
        const std::string path = installedGrid(q.text(4), q.text(3), q.text(2));
        if (path.empty()) continue;
        RegistryError unused;
        const int system = addSystem(catalogue, q.integer(1), unused);
        if (system == 0) continue;
        Grid1DEntry entry;
        entry.fileName = path;
        entry.regNumber = system;
        entry.registryCode = q.integer(0);
        entry.reaNumbers = {number};
        entry.sideFileFolder = sideFileFolderOf(catalogue, path);
        grids.push_back(entry);
    }
    if (grids.empty()) {
        error = refused(RegistryRefusal::NoGeoidGridInstalled, code);
        return 0;
    }
    CRea vertical;
    vertical.number = number;
    vertical.name = crs.text(0);
    catalogue.verticalSystems.push_back(vertical);
    for (Grid1DEntry& entry : grids) catalogue.grids1D.push_back(std::move(entry));
    return number;
}

}  // namespace zelvo

namespace zelvo {
namespace {

std::pair<int, int> orderedPair(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

// Every datum the registry defines as another seen from another prime meridian, and that other.
std::map<int, int> longitudeRotations(sqlite3* db) {
    std::map<int, int> rotations;
    Query q(db, "SELECT s.datum_code, t.datum_code FROM other_transformation o "
                "JOIN geodetic_crs s ON s.auth_name = o.source_crs_auth_name AND s.code = o.source_crs_code "
                "JOIN geodetic_crs t ON t.auth_name = o.target_crs_auth_name AND t.code = o.target_crs_code "
                "WHERE o.auth_name = 'EPSG' AND o.deprecated = 0 AND o.method_code = 9601 ORDER BY o.code");
    while (q.next()) rotations.emplace(q.integer(0), q.integer(1));
    return rotations;
}

}  // namespace

const RegistryListing::Item* RegistryListing::system(int number) const {
    for (const Item& item : systems)
        if (item.number == number) return &item;
    return nullptr;
}

std::vector<int> RegistryListing::reachable(int type, int systemNumber) const {
    const std::set<std::pair<int, int>>& links = type == 2 ? gridLinks : helmertLinks;
    std::set<int> found{systemNumber};
    const auto partners = [&](int system, auto&& each) {
        for (const auto& [a, b] : links) {
            if (a == system) each(b);
            else if (b == system) each(a);
        }
    };
    partners(systemNumber, [&](int other) { found.insert(other); });
    if (type == 1 && (systemNumber == kWgs84System || links.contains(orderedPair(systemNumber, kWgs84System)))) {
        found.insert(kWgs84System);
        partners(kWgs84System, [&](int other) { found.insert(other); });
    }
    return {found.begin(), found.end()};
}

bool RegistryListing::linked(int type, int systemNumber) const {
    const std::set<std::pair<int, int>>& links = type == 2 ? gridLinks : helmertLinks;
    return std::any_of(links.begin(), links.end(),
                       [&](const auto& link) { return link.first == systemNumber || link.second == systemNumber; });
}

RegistryListing Registry::listing() {
    RegistryListing listing;
    const std::map<int, int> rotations = longitudeRotations(db_);
    const auto systemOf = [&](int datum) {
        const auto it = rotations.find(datum);
        return kRegistryNumbers + (it != rotations.end() ? it->second : datum);
    };

    // A system's code: its own datum's geographic 2-D CRS when there is one (NTF, EPSG:4275,
    // rather than NTF (Paris), EPSG:4807), else the first CRS of the datum.
    struct Candidate {
        int rank, code;
        std::string name;
    };
    std::map<int, Candidate> best;
    Query crs(db_, "SELECT code, name, datum_code, type FROM geodetic_crs WHERE auth_name = 'EPSG' "
                   "AND deprecated = 0 AND datum_auth_name = 'EPSG' ORDER BY code");
    while (crs.next()) {
        const int datum = crs.integer(2);
        const int number = systemOf(datum);
        const int rank = (number != kRegistryNumbers + datum ? 2 : 0) + (crs.text(3) != "geographic 2D" ? 1 : 0);
        const auto it = best.find(number);
        if (it == best.end() || rank < it->second.rank) best[number] = {rank, crs.integer(0), crs.text(1)};
    }
    for (const auto& [number, candidate] : best) listing.systems.push_back({number, candidate.code, candidate.name});

    Query helmert(db_, "SELECT s.datum_code, t.datum_code FROM helmert_transformation_table h "
                       "JOIN geodetic_crs s ON s.auth_name = h.source_crs_auth_name AND s.code = h.source_crs_code "
                       "JOIN geodetic_crs t ON t.auth_name = h.target_crs_auth_name AND t.code = h.target_crs_code "
                       "WHERE h.auth_name = 'EPSG' AND h.deprecated = 0 "
                       "AND h.method_code IN (9603, 9606, 9607, 1031, 1032, 1033)");
    while (helmert.next()) {
        const int a = systemOf(helmert.integer(0)), b = systemOf(helmert.integer(1));
        if (a != b && best.contains(a) && best.contains(b)) listing.helmertLinks.insert(orderedPair(a, b));
    }
    Query grid(db_, kNtv2Transformations);
    while (grid.next()) {
        const int a = systemOf(grid.integer(1)), b = systemOf(grid.integer(2));
        if (a != b && best.contains(a) && best.contains(b) && !listing.gridLinks.contains(orderedPair(a, b)) &&
            !installedGrid(grid.text(5), grid.text(4), grid.text(3)).empty())
            listing.gridLinks.insert(orderedPair(a, b));
    }

    Query vertical(db_, "SELECT v.code, v.name, s.datum_code, g.grid_name, ga.proj_grid_name, ga.old_proj_grid_name "
                        "FROM grid_transformation g "
                        "JOIN vertical_crs v ON v.auth_name = g.target_crs_auth_name AND v.code = g.target_crs_code "
                        "JOIN geodetic_crs s ON s.auth_name = g.source_crs_auth_name AND s.code = g.source_crs_code "
                        "LEFT JOIN grid_alternatives ga ON ga.original_grid_name = g.grid_name "
                        "WHERE g.auth_name = 'EPSG' AND g.deprecated = 0 AND v.deprecated = 0 "
                        "AND g.method_name LIKE 'Geographic3D to GravityRelatedHeight%' ORDER BY v.code");
    while (vertical.next()) {
        const int system = systemOf(vertical.integer(2));
        if (!best.contains(system) || installedGrid(vertical.text(5), vertical.text(4), vertical.text(3)).empty())
            continue;
        const int code = vertical.integer(0);
        if (listing.verticals.empty() || listing.verticals.back().item.code != code)
            listing.verticals.push_back({{kRegistryNumbers + code, code, vertical.text(1)}, {}});
        listing.verticals.back().systems.insert(system);
    }

    Query projected(db_, "SELECT p.code, p.name, g.datum_code, c.method_code, "
                         "(SELECT a.uom_code FROM axis a WHERE a.coordinate_system_auth_name = 'EPSG' "
                         "AND a.coordinate_system_code = p.coordinate_system_code ORDER BY a.coordinate_system_order "
                         "LIMIT 1) "
                         "FROM projected_crs p "
                         "JOIN geodetic_crs g ON g.auth_name = p.geodetic_crs_auth_name AND g.code = p.geodetic_crs_code "
                         "JOIN conversion_table c ON c.auth_name = p.conversion_auth_name AND c.code = p.conversion_code "
                         "WHERE p.auth_name = 'EPSG' AND p.deprecated = 0 ORDER BY p.code");
    while (projected.next()) {
        const int number = systemOf(projected.integer(2));
        if (!best.contains(number) || !isEpsgMethodKind(projected.integer(3)) ||
            linearUnitMetres(projected.integer(4)) <= 0.0)
            continue;
        listing.projections[number].push_back(
            {kRegistryNumbers + projected.integer(0), projected.integer(0), projected.text(1)});
    }
    return listing;
}

RegistryChoices::RegistryChoices(std::unique_ptr<Registry> registry, Catalogue& catalogue)
    : registry_(std::move(registry)), catalogue_(catalogue), listing_(registry_->listing()) {}

bool RegistryChoices::makeSystem(int number) {
    if (findByNumber(catalogue_.systems, number) != nullptr) return true;
    const RegistryListing::Item* item = listing_.system(number);
    RegistryError unused;
    return item != nullptr && registry_->addSystem(catalogue_, item->code, unused) == number;
}

const std::vector<RegistryListing::Item>& RegistryChoices::makeProjections(int systemNumber) {
    const auto [made, first] = projectionsMade_.try_emplace(systemNumber);
    if (!first) return made->second;
    const auto it = listing_.projections.find(systemNumber);
    if (it == listing_.projections.end()) return made->second;
    RegistryError unused;
    for (const RegistryListing::Item& item : it->second)
        if (registry_->addProjection(catalogue_, item.code, systemNumber, unused) != 0) made->second.push_back(item);
    return made->second;
}

void RegistryChoices::makeVertical(int number) {
    if (findByNumber(catalogue_.verticalSystems, number) != nullptr) return;
    RegistryError unused;
    registry_->addVerticalSystem(catalogue_, number - kRegistryNumbers, unused);
}

void RegistryChoices::makeLink(int type, int systemA, int systemB) {
    const auto [a, b] = orderedPair(systemA, systemB);
    if (a == b || !linksMade_.insert({type, a, b}).second) return;
    // A grid transformation takes its companion record from the standard ones, as on the command line.
    registry_->addTransformations(catalogue_, a, b);
    if (type == 2) registry_->addGridTransformations(catalogue_, a, b);
}

}  // namespace zelvo
