#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <limits>
#include <optional>

// Reads the text of an RTF document as lines: every paragraph (\par, \line, \sect, a table row)
// ends a line, \tab and table cells become tabs, and everything that is not body text (font,
// colour and style tables, document info, pictures, headers, \* destinations) is passed over.
//
// A document that does not start with "{\rtf", whose groups do not close (a truncated file),
// that nests groups deeper than kMaxGroupDepth or whose \bin data runs past its end is not RTF:
// readLines gives nullopt and the caller falls back to plain text, which shows the user the raw
// content instead of silently dropping its tail. Anything after the document's closing brace is
// ignored. Runs in one pass, without recursion, in time linear in the input.
class RtfReader
{
public:
    static constexpr int kMaxGroupDepth = 100000;
    static constexpr qsizetype kNoLineLimit = std::numeric_limits<qsizetype>::max();

    // Reading stops once maxLines + 1 lines are made: a caller that gets more than maxLines
    // lines knows the document has too many, without the rest of them being made.
    static std::optional<QStringList> readLines(QByteArrayView data,
                                                qsizetype maxLines = kNoLineLimit);
};
