#pragma once
// What a command-line parser needs before the program's own application
// exists: a Qt application for its help texts, and Qt's own texts in Spanish.
// Both last as long as this object.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>

namespace clinora::cli {

class ParserApp {
public:
    explicit ParserApp(std::string name) : name_(std::move(name)) {
        argv_[0] = name_.data();
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        if (texts_.load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&texts_);
    }
    ~ParserApp() { QCoreApplication::removeTranslator(&texts_); }
    ParserApp(const ParserApp&) = delete;
    ParserApp& operator=(const ParserApp&) = delete;

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QTranslator texts_;
    std::unique_ptr<QCoreApplication> app_;
};

}  // namespace clinora::cli
