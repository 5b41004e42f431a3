#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <limits>
#include <stdexcept>

// A decoder for FIT, the binary activity format most sports watches write: file header and
// CRC, definition and data messages in either byte order, compressed-timestamp headers and
// developer fields (skipped by their size). It hands the few messages an import needs to a
// Sink as it meets them and keeps nothing itself, so memory does not grow with the file.
namespace fit {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// FIT counts its seconds from 1989-12-31 00:00 UTC: that instant in Unix seconds.
constexpr std::int64_t kEpoch = 631065600;

// A lap or session message: timer time (without pauses), elapsed time and distance.
// A field the message lacks or marks invalid is NaN.
struct Lap
{
    double timerSeconds = kNoValue;
    double elapsedSeconds = kNoValue;
    double metres = kNoValue;
    bool hasStartTime = false;
    std::uint32_t startTime = 0; // seconds since the FIT epoch
    int sport = -1; // a session's sport (the profile's enum: 1 running, 2 cycling, ...); -1 none
};

// A record message: one sample of the run.
struct Record
{
    bool hasTimestamp = false;
    std::uint32_t timestamp = 0; // seconds since the FIT epoch (1989-12-31 00:00 UTC)
    double metres = kNoValue; // distance run so far
    double latitude = kNoValue; // degrees
    double longitude = kNoValue;
};

// The timer started again, or stopped (a pause or the end).
struct TimerEvent
{
    std::uint32_t timestamp = 0;
    bool start = false;
};

class Sink
{
public:
    virtual ~Sink() = default;
    // False for a sink that wants no records: they are then passed over by their size (only
    // their time is kept, for the compressed timestamps after them), which is most of a file.
    virtual bool wantsRecords() const { return true; }
    virtual void lap(const Lap &) { }
    virtual void session(const Lap &) { }
    virtual void record(const Record &) { }
    virtual void timerEvent(const TimerEvent &) { }
};

class DecodeError : public std::runtime_error
{
public:
    enum Reason {
        NotFit, // no FIT file header
        Truncated, // the data ends before the header said it would, or inside a message
        BadChecksum, // a header or file CRC does not match
        BadStructure, // a data message with no definition, a compressed time with no time before
    };
    DecodeError(Reason reason, const char *what) : std::runtime_error(what), m_reason(reason) { }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

enum class CrcCheck { Check, Skip };

// True when the data starts with a FIT file header.
bool hasFitHeader(QByteArrayView data);

// How the data ended: with its last file, or with a file after the first that is cut short (a
// download broken off), which was passed over whole.
enum class Ending { Complete, RestCutShort };

// Decodes every FIT file in the data (files may be chained) and calls the sink for each lap,
// session, record and timer event in file order. Throws DecodeError. With CrcCheck::Check a
// file's CRCs are verified before any of its messages reaches the sink. Anything after the last
// file that does not begin as a FIT file is passed over; a chained file that begins as one but
// is cut short is passed over too, and said so by the Ending, so the complete files before it
// still count. The first file cut short is an error.
Ending decode(QByteArrayView data, Sink &sink, CrcCheck crcCheck = CrcCheck::Check);

// The FIT CRC-16 (CRC-16/ARC) of the bytes, continuing from crc: folded 16 bytes at a time by
// carry-less multiplication where the processor has it (x86-64 with PCLMULQDQ), else crc16Tables.
std::uint16_t crc16(QByteArrayView data, std::uint16_t crc = 0);
// The same eight bytes a step from tables (slice-by-8), in four interleaved streams on long data.
std::uint16_t crc16Tables(QByteArrayView data, std::uint16_t crc = 0);
// The same a byte at a time, as the FIT protocol defines it: what crc16 is tested against.
std::uint16_t crc16Bytewise(QByteArrayView data, std::uint16_t crc = 0);

} // namespace fit
