/*
 * Joins the runtime's log to Qt's. Runtime messages enter through sink, pass as Qt messages under
 * a category per module, and reach handler, which writes them to the file and forwards them to the
 * handler installed before. Qt's own messages reach handler too, so both kinds share one file.
 */
#include "platform/qtview/logging.hpp"

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace clinora::qtview {

namespace {

std::unique_ptr<rt::RotatingLogFile> logFile;
QtMessageHandler previousHandler = nullptr;
std::mutex categoriesMutex;
// Each entry stays at one heap address, so the characters of name never move, and name is declared
// first so that it outlives the category pointing at it.
struct Category {
    std::string name;  // QLoggingCategory keeps this pointer
    std::unique_ptr<QLoggingCategory> category;
};
std::map<std::string, std::unique_ptr<Category>, std::less<>> categories;

// The reference stays valid after the lock is released, because entries are never erased.
const QLoggingCategory& categoryOf(std::string_view module) {
    std::lock_guard lock(categoriesMutex);
    auto it = categories.find(module);
    if (it == categories.end()) {
        auto c = std::make_unique<Category>();
        c->name = "clinora." + std::string(module);
        c->category = std::make_unique<QLoggingCategory>(c->name.c_str());
        it = categories.emplace(std::string(module), std::move(c)).first;
    }
    return *it->second->category;
}

const char* typeName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return "DEBUG";
    case QtInfoMsg: return "INFO";
    case QtWarningMsg: return "AVISO";
    case QtCriticalMsg: return "ERROR";
    case QtFatalMsg: return "FATAL";
    }
    return "INFO";
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (logFile) {
        const QString line = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz") + " " + typeName(type) +
                             " " + QString::fromUtf8(context.category ? context.category : "") + ": " + text;
        logFile->write(line.toStdString());
    }
    if (previousHandler) previousHandler(type, context, text);
}

void sink(std::string_view module, rt::LogLevel level, std::string_view text) {
    const QLoggingCategory& cat = categoryOf(module);
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QMessageLogger logger(nullptr, 0, nullptr, cat.categoryName());
    switch (level) {
    case rt::LogLevel::Debug:
        // Without noquote, QDebug would wrap the text in quotes and escape special characters.
        if (cat.isDebugEnabled()) logger.debug(cat).noquote() << message;
        break;
    case rt::LogLevel::Info:
        if (cat.isInfoEnabled()) logger.info(cat).noquote() << message;
        break;
    case rt::LogLevel::Warning:
        if (cat.isWarningEnabled()) logger.warning(cat).noquote() << message;
        break;
    case rt::LogLevel::Error:
        if (cat.isCriticalEnabled()) logger.critical(cat).noquote() << message;
        break;
    }
}

}  // namespace

void installLogging(const std::string& file, rt::LogLevel level) {
    logFile = std::make_unique<rt::RotatingLogFile>(file);
    rt::setLogLevel(level);
    // Rules add up by level: Warning gives debug and info off, Error also turns warnings off, and
    // critical messages always stay on.
    QString rules = "clinora.*.debug=false";
    if (level == rt::LogLevel::Debug) rules = "clinora.*.debug=true";
    if (level >= rt::LogLevel::Warning) rules += "\nclinora.*.info=false";
    if (level >= rt::LogLevel::Error) rules += "\nclinora.*.warning=false";
    QLoggingCategory::setFilterRules(rules);
    previousHandler = qInstallMessageHandler(&handler);
    rt::setLogSink(&sink);
}

void removeLogging() {
    // Sources are cut off before the file closes: first the runtime's sink, then Qt's handler. The
    // filter rules remain in force.
    rt::setLogSink(nullptr);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    logFile.reset();
}

}  // namespace clinora::qtview
