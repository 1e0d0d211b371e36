#pragma once
// The EPSG registry of PROJ's database (proj.db), read only: registry objects become catalogue
// records on demand, beside the catalogue's own, which keep their numbers and their precedence.
//
// A record made from the registry has the number kRegistryNumbers + its EPSG code (a system, the
// code of its datum: the 2-D, 3-D and geocentric CRS of one datum name the same system). The
// Greenwich meridian of the registry is the catalogue's meridian 1.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/catalogue.hpp"

struct sqlite3;

namespace zelvo {

inline constexpr int kRegistryNumbers = 100000000;

// True for the number of a record made from the registry.
inline bool isRegistryNumber(int number) { return number >= kRegistryNumbers; }

// The file read: proj.db in the first folder of PROJ_DATA (or the older PROJ_LIB) that has one,
// else /usr/share/proj/proj.db.
std::string registryPath();

// "EPSG:<code>" (any case) gives the code; anything else 0.
int registryCode(std::string_view text);

// What the window lists of the registry, read in a few queries when it opens: the systems, the
// pairs that transformations link, and the projected CRS of each system whose method and linear
// unit this program supports. Records are made only for what the user chooses (RegistryChoices).
struct RegistryListing {
    struct Item {
        int number = 0;  // the catalogue number its record has once made
        int code = 0;    // the EPSG code shown and saved: a system's geographic 2-D CRS, a projected CRS
        std::string name;
    };
    std::vector<Item> systems;
    // Pairs of system numbers (lower first) that a seven-parameter transformation links directly,
    // and those that an NTv2 grid installed in PROJ's folders links.
    std::set<std::pair<int, int>> helmertLinks, gridLinks;
    std::map<int, std::vector<Item>> projections;  // by system number
    // The vertical CRS whose geoid grid is installed in PROJ's folders, with the systems of their
    // grids.
    struct Vertical {
        Item item;
        std::set<int> systems;
    };
    std::vector<Vertical> verticals;

    const Item* system(int number) const;
    // The systems a run of the given transformation type (1 standard, 2 grid) can reach from a
    // system, itself included: those linked to it, and for the standard type every system that
    // WGS 84 links when WGS 84 links it too (a point then goes through WGS 84).
    std::vector<int> reachable(int type, int systemNumber) const;
    // True when the system reaches at least one other.
    bool linked(int type, int systemNumber) const;
};

// Why the registry could not be read, or refused an object.
enum class RegistryRefusal {
    None,
    Absent, Unreadable, UnknownLayout,  // the database (its path in detail, the layout in version)
    NotAGeodeticCrs, DeprecatedSystem, UnreadableEllipsoid,
    NotAProjectedCrs, DeprecatedProjection, ProjectionOfAnotherSystem, UnsupportedMethod, UnsupportedLinearUnit,
    UnknownAngleUnit,
    NotAMeridian, DeprecatedMeridian,
    NotAVerticalCrs, DeprecatedVerticalCrs, NoGeoidGridInstalled,
};

struct RegistryError {
    RegistryRefusal reason = RegistryRefusal::None;
    int code = 0;    // the EPSG code refused
    int method = 0;  // an unsupported projection method's code
    std::string detail;   // the database's path
    std::string version;  // its layout version, when unknown
};

class Registry {
public:
    // Opens the database read only and checks its layout version; null with the error when it is
    // absent or of a layout this program does not know.
    static std::unique_ptr<Registry> open(const std::string& path, RegistryError& error);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Each adds the records the registry object needs to the catalogue (once) and returns the
    // number of the system, projection, meridian or vertical system made; 0 with the error when the
    // code is unknown, deprecated, of another kind or of a method this program does not support.
    // A geodetic CRS: its datum as a system, with its ellipsoid, prime meridian and area of use.
    int addSystem(Catalogue& catalogue, int code, RegistryError& error);
    // A projected CRS whose base CRS has the datum of the given system.
    int addProjection(Catalogue& catalogue, int code, int systemNumber, RegistryError& error);
    // A prime meridian.
    int addMeridian(Catalogue& catalogue, int code, RegistryError& error);
    // The seven-parameter transformations of the registry between the datums of two registry
    // systems (geocentric translations, position vector, coordinate frame; coordinate frame
    // rotations are made position vector), the most accurate first, as standard transformation
    // records with their areas of use; when none links them, those between each and WGS 84
    // (whose system is added). Returns how many were added.
    int addTransformations(Catalogue& catalogue, int systemA, int systemB);
    // The NTv2 grid transformations of the registry between the datums of two registry systems
    // whose grid file lies in PROJ's folders, as 3-D grid entries (usable either way) with their
    // companion record, the most accurate first. Returns how many were added.
    int addGridTransformations(Catalogue& catalogue, int systemA, int systemB);
    // A vertical CRS whose geoid grid (a geographic 3-D to gravity-related height transformation
    // of the registry) lies in PROJ's folders: a vertical system, with a 1-D grid entry on the
    // system of each such grid; 0 with the error when the code is unknown, deprecated, of another
    // kind, or when no grid of it is installed.
    int addVerticalSystem(Catalogue& catalogue, int code, RegistryError& error);

    RegistryListing listing();

private:
    int addDirectTransformations(Catalogue& catalogue, int systemA, int systemB);
    explicit Registry(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

// The registry as the window consults it: the listing, and the records of what the user chooses,
// added to the catalogue once (the catalogue's lists only grow, so records already handed out stay
// where they are).
class RegistryChoices {
public:
    RegistryChoices(std::unique_ptr<Registry> registry, Catalogue& catalogue);
    const RegistryListing& listing() const { return listing_; }
    // The records of a listed system (its catalogue number); false when the registry refuses it.
    bool makeSystem(int number);
    // The records of every listed projection of a system made before (once); the listed
    // projections whose records could be made.
    const std::vector<RegistryListing::Item>& makeProjections(int systemNumber);
    // The records of a listed vertical system, with its geoid grids.
    void makeVertical(int number);
    // The transformations of the given type between two systems made before.
    void makeLink(int type, int systemA, int systemB);

private:
    std::unique_ptr<Registry> registry_;
    Catalogue& catalogue_;
    RegistryListing listing_;
    std::map<int, std::vector<RegistryListing::Item>> projectionsMade_;  // by system number
    std::set<std::tuple<int, int, int>> linksMade_;  // type, systems
};

}  // namespace zelvo
