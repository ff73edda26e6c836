#pragma once

// Where vepe-ctl writes: data on standard output only, messages on
// standard error; progress on standard error only when it is a terminal
// (a bar), or as JSON events with --json.

#include "ctl/ctl_options.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdio>

namespace vepe::ctl {

class CtlOutput
{
public:
    CtlOutput(Verbosity verbosity, bool jsonEvents, std::FILE *data = stdout, std::FILE *messages = stderr);

    // One line of data.
    void data(const QString &line);
    void data(const QJsonObject &object);
    void data(const QJsonArray &array);
    // A message the operator reads; not with -q.
    void message(const QString &text);
    // Always shown.
    void error(const QString &text);
    // Only with -v.
    void detail(const QString &text);
    // done of total; a bar on a terminal, an event with --json, else nothing.
    void progress(int done, int total);
    void endProgress();
    // Asks on standard error and reads the answer from standard input.
    bool confirm(const QString &question);

private:
    void line(std::FILE *stream, const QString &text);

    Verbosity m_verbosity;
    bool m_jsonEvents;
    std::FILE *m_data;
    std::FILE *m_messages;
    bool m_terminal = false;
    bool m_barShown = false;
};

} // namespace vepe::ctl
