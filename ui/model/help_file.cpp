#include "ui/model/help_file.hpp"

#include <vector>

#include "app/application.hpp"
#include "app/configuration.hpp"
#include "platform/paths.hpp"

namespace zelvo {

std::string helpFilePath(const CZelvoApp& app, Language language) {
    std::vector<std::string> names;
    if (language == Language::English) names.push_back(app.programName + ".en.html");
    names.push_back(app.programName + ".html");
    for (const std::string& name : names) {
        const std::string configured = app.resolvePath(name);
        if (fileExists(configured)) return configured;
        const std::string shipped = joinPath(embeddedDataDirectory(), name);
        if (fileExists(shipped)) return shipped;
    }
    return {};
}

std::string helpFilePath(const CZelvoApp& app) {
    return helpFilePath(app, language());
}

}  // namespace zelvo
