#pragma once
// A command's options read the way every Clinora command reads them: -h and
// --help print the usage and end with 0; an unknown option, a missing value
// or a stray argument prints what is wrong and the usage, and ends with 2.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cli/parser_app.hpp"

namespace clinora::cli {

constexpr int ExitHelp = 0;
constexpr int ExitUsage = 2;

inline std::string text(const QString& s) { return s.toStdString(); }

class CommandLine {
public:
    CommandLine(std::string name, const QString& description)
        : name_(name), app_(std::move(name)), help_({"h", "help"}, "Muestra esta ayuda.") {
        parser_.setApplicationDescription(description);
        parser_.addOption(help_);
    }
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The options in the order the usage lists them, after -h.
    void add(std::initializer_list<const QCommandLineOption*> options) {
        for (const auto* o : options) parser_.addOption(*o);
    }

    // Reads the arguments (the first is the program's name, whatever it was
    // called with). The exit code when the command ends here: the usage asked
    // for, or wrong arguments.
    std::optional<int> parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
        QStringList list;
        for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
        if (list.isEmpty()) list << QString::fromStdString(name_);
        list[0] = QString::fromStdString(name_);
        usage_ = parser_.helpText();
        if (!usage_.endsWith('\n')) usage_ += '\n';
        const bool parsed = parser_.parse(list);
        if (!parsed || !parser_.positionalArguments().isEmpty())
            return wrong(err, cli::text(parsed ? "Argumento no esperado: " + parser_.positionalArguments().first()
                                               : parser_.errorText()));
        if (parser_.isSet(help_)) {
            out << cli::text(usage_);
            return ExitHelp;
        }
        return std::nullopt;
    }

    // What is wrong with the arguments, then the usage; ExitUsage.
    int wrong(std::ostream& err, const std::string& message) const {
        err << message << "\n\n" << cli::text(usage_);
        return ExitUsage;
    }

    bool isSet(const QCommandLineOption& o) const { return parser_.isSet(o); }
    QString value(const QCommandLineOption& o) const { return parser_.value(o); }
    std::string text(const QCommandLineOption& o) const { return cli::text(parser_.value(o)); }

private:
    std::string name_;
    ParserApp app_;
    QCommandLineParser parser_;
    const QCommandLineOption help_;
    QString usage_;
};

}  // namespace clinora::cli
