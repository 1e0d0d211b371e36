#include "ui/window_mode.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/application.hpp"
#include "app/window_mode.hpp"
#include "catalogue/registry.hpp"
#include "platform/paths.hpp"
#include "resources/translation.hpp"
#include "resources/window_texts.hpp"
#include "ui/dialog_template.hpp"
#include "ui/main_dialog.hpp"
#include "ui/pictures.hpp"
#include "ui/window_user_interface.hpp"

namespace zelvo::ui {
namespace {

void explainConsoleUse() {
    std::fputs(translate(texts::kNoDisplay), stderr);
    std::fflush(stderr);
}

// While the window system starts, a fatal message from Qt (no display reachable, no platform
// plugin that loads) ends the program with the explanation rather than with an abort.
bool startingWindowSystem = false;
QtMessageHandler defaultHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && startingWindowSystem) {
        explainConsoleUse();
        std::_Exit(1);
    }
    if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

class QtWindowMode : public WindowMode {
public:
    explicit QtWindowMode(WindowUserInterface& ui) : ui_(ui) {}
    void createMainWindow(CZelvoApp& app) override {
        ui_.setProgressCaption(app.title);
        RegistryError unreadable;
        if (auto registry = Registry::open(registryPath(), unreadable))
            app.registry = std::make_unique<RegistryChoices>(std::move(registry), app.catalogue);
        dialog_ = std::make_unique<CZelvoDlg>(app, ui_);
        ui_.setMainWindow(dialog_.get());
    }
    void runMainWindow() override { dialog_->exec(); }

private:
    WindowUserInterface& ui_;
    std::unique_ptr<CZelvoDlg> dialog_;
};

// The program's texts through Qt's translators (zelvo_en.qm), each kept once asked for, so that
// what translate() returns stays valid.
std::string_view qtTranslated(std::string_view french) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> shown;
    const std::lock_guard lock(mutex);
    auto it = shown.find(french);
    if (it == shown.end()) {
        std::string source(french);
        std::string text = QCoreApplication::translate("zelvo", source.c_str()).toStdString();
        it = shown.emplace(std::move(source), std::move(text)).first;
    }
    return it->second;
}

}  // namespace

bool installQtTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

void installTranslations(Language language) {
    if (language == Language::English) {
        installQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral(":/zelvo/translations/zelvo_en.qm")) &&
            QCoreApplication::installTranslator(translator))
            setTextLookup(qtTranslated);
        else
            delete translator;
        return;
    }
    installQtTranslations(QLocale(QLocale::French, QLocale::France));
}

bool displayAvailable() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const auto value = environmentVariable(name);
        if (value && !value->empty()) return true;
    }
    return false;
}

int runWindowMode(CZelvoApp& app, const std::vector<std::string>& args, int& argc, char** argv) {
    if (!displayAvailable()) {
        explainConsoleUse();
        return 1;
    }
    defaultHandler = qInstallMessageHandler(startupMessageHandler);
    startingWindowSystem = true;
    QApplication application(argc, argv);
    startingWindowSystem = false;
    QApplication::setWindowIcon(programIcon());
    // A desktop that asks for a larger font gets the window laid out in it.
    setTemplateFontSize(QApplication::font().pointSizeF());
    QApplication::setFont(templateFont());
    installTranslations(language());
    // Qt's translators go with the application: the table serves again after it.
    struct TableAfterwards {
        ~TableAfterwards() { setTextLookup(nullptr); }
    } tableAfterwards;
    WindowUserInterface ui;
    QtWindowMode window(ui);
    return startup(app, args, ui, &window);
}

}  // namespace zelvo::ui
