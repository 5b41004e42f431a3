// Writes the FIT files the import tests read, into tests/data/watch, and beside each one
// <name>.expected.json: what Garmin's own decoder reads from the same bytes. The tests compare
// Stridemark's decoder with that reading, so they need neither node nor the SDK.
//
//   cd scripts/fitfixtures && npm ci && node make-fixtures.mjs
//
// Files the SDK's encoder can write (little-endian definitions, developer fields) are written
// with it. Big-endian definitions and compressed-timestamp headers, which its encoder never
// writes but every decoder must read, come from the small raw writer below, with the SDK's CRC.
import { CrcCalculator, Decoder, Encoder, Profile, Stream, Utils } from "@garmin/fitsdk";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const outDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "data", "watch");
mkdirSync(outDir, { recursive: true });

const START = new Date("2024-05-12T07:30:00Z");
const at = (seconds) => new Date(START.getTime() + seconds * 1000);
const fitTime = (seconds) => Math.round(Utils.convertDateToDateTime(START)) + seconds;

// A run sampled once a second: speed varies a little so laps differ; pauses stop the clock
// and the distance. Returns [{t, d}] with t in seconds from the start and d in metres.
function samples(seconds, { metresPerSecond = 3.2, pauses = [] } = {}) {
    const out = [];
    let d = 0;
    for (let t = 0; t <= seconds; ++t) {
        const paused = pauses.some(([from, to]) => t > from && t <= to);
        if (!paused && t > 0)
            d += metresPerSecond + 0.35 * Math.sin(t / 47);
        if (!paused)
            out.push({ t, d: Math.round(d * 100) / 100 });
    }
    return out;
}

function fileId(encoder) {
    encoder.onMesg(Profile.MesgNum.FILE_ID, {
        type: "activity", manufacturer: "development", product: 1, serialNumber: 1234,
        timeCreated: START,
    });
}

function session(encoder, elapsed, timer, distance) {
    encoder.onMesg(Profile.MesgNum.SESSION, {
        timestamp: at(elapsed), startTime: START, totalElapsedTime: elapsed,
        totalTimerTime: timer, totalDistance: distance, sport: "running",
        event: "session", eventType: "stop",
    });
    encoder.onMesg(Profile.MesgNum.ACTIVITY, {
        timestamp: at(elapsed), numSessions: 1, type: "manual", event: "activity",
        eventType: "stop", totalTimerTime: timer,
    });
}

// Laps of the given [timer seconds, metres], one after the other, with no records.
function lapsOnly() {
    const laps = [[301.457, 1000.37], [297.002, 1000.0], [312.75, 999.86], [288.499, 1000.51],
                  [143.5, 512.34]];
    const encoder = new Encoder();
    fileId(encoder);
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    let t = 0, d = 0;
    laps.forEach(([timer, metres], i) => {
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: i, timestamp: at(Math.round(t + timer)), startTime: at(Math.round(t)),
            totalElapsedTime: timer, totalTimerTime: timer, totalDistance: metres,
            event: "lap", eventType: "stop",
        });
        t += timer;
        d += metres;
    });
    session(encoder, t, t, d);
    return encoder.close();
}

// Records only, optionally with the timer stopped and started again.
function recordsOnly({ seconds, pauses = [], metresPerSecond, developerField = false } = {}) {
    const fieldDescriptions = {};
    let devId, devField;
    if (developerField) {
        devId = {
            mesgNum: Profile.MesgNum.DEVELOPER_DATA_ID, developerDataIndex: 0,
            applicationId: Array.from({ length: 16 }, (_, i) => i + 1), applicationVersion: 3,
        };
        devField = {
            mesgNum: Profile.MesgNum.FIELD_DESCRIPTION, developerDataIndex: 0,
            fieldDefinitionNumber: 0, fitBaseTypeId: 0x84, fieldName: "Stride power",
            units: "W", nativeMesgNum: Profile.MesgNum.RECORD,
        };
        fieldDescriptions[0] = { developerDataIdMesg: devId, fieldDescriptionMesg: devField };
    }
    const encoder = new Encoder({ fieldDescriptions });
    fileId(encoder);
    if (developerField) {
        encoder.writeMesg(devId);
        encoder.writeMesg(devField);
    }
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    const points = samples(seconds, { metresPerSecond, pauses });
    let p = 0;
    for (const { t, d } of points) {
        for (const [from, to] of pauses) {
            if (t === to + 1 || (p <= from && t > from)) {
                // The stop is written at the pause's start, the start again where it ends.
                encoder.onMesg(Profile.MesgNum.EVENT,
                               { timestamp: at(from), event: "timer", eventType: "stopAll" });
                encoder.onMesg(Profile.MesgNum.EVENT,
                               { timestamp: at(to), event: "timer", eventType: "start" });
            }
        }
        const record = { timestamp: at(t), distance: d, heartRate: 140 + (t % 20) };
        if (developerField)
            record.developerFields = { 0: 200 + (t % 50) };
        encoder.onMesg(Profile.MesgNum.RECORD, record);
        p = t;
    }
    const paused = pauses.reduce((sum, [from, to]) => sum + (to - from), 0);
    session(encoder, seconds, seconds - paused, points[points.length - 1].d);
    return encoder.close();
}

// A marathon as a watch with auto laps writes it: a record each second, a lap each kilometre.
function marathon() {
    const encoder = new Encoder();
    fileId(encoder);
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    const points = samples(15000, { metresPerSecond: 2.81 });
    let lapStart = 0, lapDistance = 0, index = 0, prev = points[0];
    const lap = (t, d) => {
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: index++, timestamp: at(t), startTime: at(lapStart),
            totalElapsedTime: t - lapStart, totalTimerTime: t - lapStart,
            totalDistance: d - lapDistance, event: "lap", eventType: "stop",
        });
        lapStart = t;
        lapDistance = d;
    };
    for (const pt of points) {
        encoder.onMesg(Profile.MesgNum.RECORD, {
            timestamp: at(pt.t), distance: pt.d, heartRate: 150 + (pt.t % 15),
            positionLat: Math.round((55.6761 + pt.d / 1.2e7) * 2 ** 31 / 180),
            positionLong: Math.round(12.5683 * 2 ** 31 / 180),
        });
        if (Math.floor(pt.d / 1000) > Math.floor(prev.d / 1000))
            lap(pt.t, pt.d);
        prev = pt;
    }
    lap(prev.t, prev.d);
    session(encoder, prev.t, prev.t, prev.d);
    return encoder.close();
}

// The raw writer: definitions in either byte order and compressed-timestamp data headers.
class RawFit {
    constructor() { this.bytes = []; this.defs = {}; }
    u8(v) { this.bytes.push(v & 0xff); }
    int(v, size, big) {
        const b = [];
        for (let i = 0; i < size; ++i)
            b.push(Number((BigInt.asUintN(size * 8, BigInt(v)) >> BigInt(8 * i)) & 0xffn));
        (big ? b.reverse() : b).forEach((x) => this.u8(x));
    }
    // fields: [[number, size, baseType]]
    define(local, global, fields, { big = false } = {}) {
        this.u8(0x40 | local);
        this.u8(0);
        this.u8(big ? 1 : 0);
        this.int(global, 2, big);
        this.u8(fields.length);
        for (const [num, size, type] of fields) {
            this.u8(num); this.u8(size); this.u8(type);
        }
        this.defs[local] = { fields, big };
    }
    data(local, values, { timeOffset = null } = {}) {
        this.u8(timeOffset === null ? local : 0x80 | (local << 5) | (timeOffset & 0x1f));
        const { fields, big } = this.defs[local];
        fields.forEach(([, size], i) => this.int(values[i], size, big));
    }
    close() {
        const header = [14, 0x20, 0x08, 0x52, ...[0, 0, 0, 0], 0x2e, 0x46, 0x49, 0x54, 0, 0];
        const size = this.bytes.length;
        for (let i = 0; i < 4; ++i)
            header[4 + i] = (size >> (8 * i)) & 0xff;
        const hcrc = CrcCalculator.calculateCRC(Uint8Array.from(header), 0, 12);
        header[12] = hcrc & 0xff;
        header[13] = hcrc >> 8;
        const all = Uint8Array.from([...header, ...this.bytes, 0, 0]);
        const crc = CrcCalculator.calculateCRC(all, 0, all.length - 2);
        all[all.length - 2] = crc & 0xff;
        all[all.length - 1] = crc >> 8;
        return all;
    }
}

const UINT8 = 0x02, ENUM = 0x00, UINT16 = 0x84, UINT32 = 0x86, SINT32 = 0x85;

function rawFileId(fit, big) {
    fit.define(0, 0, [[0, 1, ENUM], [1, 2, UINT16], [2, 2, UINT16], [4, 4, UINT32]], { big });
    fit.data(0, [4, 255, 1, fitTime(0)]);
}

// Every definition big-endian: laps and records.
function bigEndian() {
    const fit = new RawFit();
    rawFileId(fit, true);
    fit.define(1, 20, [[253, 4, UINT32], [5, 4, UINT32], [3, 1, UINT8], [0, 4, SINT32]],
               { big: true });
    fit.define(2, 19, [[253, 4, UINT32], [2, 4, UINT32], [7, 4, UINT32], [8, 4, UINT32],
                       [9, 4, UINT32], [254, 2, UINT16]], { big: true });
    const points = samples(1500, { metresPerSecond: 3.05 });
    let lapStart = 0, lapD = 0, index = 0;
    for (const { t, d } of points) {
        fit.data(1, [fitTime(t), Math.round(d * 100), 150, -123456789]);
        if (t > 0 && t % 400 === 0 || t === 1500) {
            fit.data(2, [fitTime(t), fitTime(lapStart), (t - lapStart) * 1000,
                         (t - lapStart) * 1000 - 250, Math.round((d - lapD) * 100), index++]);
            lapStart = t;
            lapD = d;
        }
    }
    return fit.close();
}

// Records whose headers carry only a 5-bit time offset, every few seconds, with a full
// timestamp only at the start; a big-endian record definition beside a little-endian one.
// With compressed false the same records carry a full timestamp field instead: the SDK's
// JavaScript decoder stops at a compressed header, so that twin is what it reads for us.
function compressedTimestamps(compressed = true) {
    const fit = new RawFit();
    rawFileId(fit, false);
    fit.define(0, 20, [[253, 4, UINT32], [5, 4, UINT32]], { big: false });
    fit.data(0, [fitTime(0), 0]);
    if (compressed)
        fit.define(1, 20, [[5, 4, UINT32], [3, 1, UINT8]], { big: true });
    else
        fit.define(1, 20, [[5, 4, UINT32], [3, 1, UINT8], [253, 4, UINT32]], { big: true });
    const points = samples(2400, { metresPerSecond: 2.9 }).filter(({ t }) => t > 0 && t % 3 === 0);
    for (const { t, d } of points) {
        if (compressed)
            fit.data(1, [Math.round(d * 100), 140], { timeOffset: fitTime(t) & 0x1f });
        else
            fit.data(1, [Math.round(d * 100), 140, fitTime(t)]);
    }
    return fit.close();
}

// A Suunto-like run: 1 km auto laps, and a manual lap from the start to 2,778 m that the watch
// writes besides, when it ends. The auto laps alone are the run; the manual one lies over them.
function overlappingLaps() {
    const encoder = new Encoder();
    fileId(encoder);
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    const points = samples(1800, { metresPerSecond: 3.05 });
    let lapStart = 0, lapDistance = 0, index = 0, prev = points[0], manualDone = false;
    const lap = (from, t, fromD, d, trigger) => {
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: index++, timestamp: at(t), startTime: at(from),
            totalElapsedTime: t - from, totalTimerTime: t - from, totalDistance: d - fromD,
            event: "lap", eventType: "stop", lapTrigger: trigger,
        });
    };
    for (const pt of points) {
        if (pt.t % 10 === 0 || pt === points[points.length - 1])
            encoder.onMesg(Profile.MesgNum.RECORD, { timestamp: at(pt.t), distance: pt.d });
        if (Math.floor(pt.d / 1000) > Math.floor(prev.d / 1000)) {
            lap(lapStart, pt.t, lapDistance, pt.d, "distance");
            lapStart = pt.t;
            lapDistance = pt.d;
        }
        if (!manualDone && pt.d >= 2778) {
            lap(0, pt.t, 0, pt.d, "manual");
            manualDone = true;
        }
        prev = pt;
    }
    lap(lapStart, prev.t, lapDistance, prev.d, "sessionEnd");
    session(encoder, prev.t, prev.t, prev.d);
    return encoder.close();
}

// An Edge-like ride of one lap: the timer stopped after 700 s, the unit switched off for 30
// days, then 777 s more. The lap's elapsed time holds the 30 days, its timer time does not.
// Records every 5 s. With laps false the same ride without its lap message.
function longPause({ laps = true } = {}) {
    const encoder = new Encoder();
    fileId(encoder);
    const pause = 30 * 86400;
    const timer = 1477, metres = 9997;
    const distanceAt = (moving) => Math.round(metres * moving / timer * 100) / 100;
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    for (let t = 0; t <= 700; t += 5)
        encoder.onMesg(Profile.MesgNum.RECORD, { timestamp: at(t), distance: distanceAt(t) });
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: at(700), event: "timer", eventType: "stopAll" });
    encoder.onMesg(Profile.MesgNum.EVENT,
                   { timestamp: at(700 + pause), event: "timer", eventType: "start" });
    for (let m = 705; m <= timer; m += (m + 5 > timer && m !== timer ? timer - m : 5))
        encoder.onMesg(Profile.MesgNum.RECORD,
                       { timestamp: at(m + pause), distance: distanceAt(m) });
    const end = timer + pause;
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: at(end), event: "timer", eventType: "stopAll" });
    if (laps)
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: 0, timestamp: at(end), startTime: START, totalElapsedTime: end,
            totalTimerTime: timer, totalDistance: metres, event: "lap", eventType: "stop",
        });
    encoder.onMesg(Profile.MesgNum.SESSION, {
        timestamp: at(end), startTime: START, totalElapsedTime: end, totalTimerTime: timer,
        totalDistance: metres, sport: "cycling", event: "session", eventType: "stop",
    });
    return encoder.close();
}

// A Magellan-like run: records every 2 s with a pause, and at the end one lap message holding
// nothing but its timestamp.
function emptyLap() {
    const encoder = new Encoder();
    fileId(encoder);
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    const pauses = [[600, 720]];
    const points = samples(1900, { metresPerSecond: 2.95, pauses }).filter(({ t }) => t % 2 === 0);
    for (const { t, d } of points) {
        if (t === 722) {
            encoder.onMesg(Profile.MesgNum.EVENT,
                           { timestamp: at(600), event: "timer", eventType: "stopAll" });
            encoder.onMesg(Profile.MesgNum.EVENT,
                           { timestamp: at(720), event: "timer", eventType: "start" });
        }
        encoder.onMesg(Profile.MesgNum.RECORD, { timestamp: at(t), distance: d });
    }
    const last = points[points.length - 1];
    encoder.onMesg(Profile.MesgNum.LAP, { timestamp: at(last.t) });
    session(encoder, last.t, last.t - 120, last.d);
    return encoder.close();
}

// A treadmill run without a foot pod: laps of timer time and no distance, records of heart rate.
function treadmill() {
    const encoder = new Encoder();
    fileId(encoder);
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    let t = 0;
    [600, 600, 420].forEach((seconds, i) => {
        for (let s = 0; s < seconds; s += 10)
            encoder.onMesg(Profile.MesgNum.RECORD, { timestamp: at(t + s), heartRate: 140 + i });
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: i, timestamp: at(t + seconds), startTime: at(t),
            totalElapsedTime: seconds, totalTimerTime: seconds, event: "lap", eventType: "stop",
        });
        t += seconds;
    });
    encoder.onMesg(Profile.MesgNum.SESSION, {
        timestamp: at(t), startTime: START, totalElapsedTime: t, totalTimerTime: t,
        sport: "running", subSport: "treadmill", event: "session", eventType: "stop",
    });
    return encoder.close();
}

function sdkReading(bytes) {
    const decoder = new Decoder(Stream.fromByteArray(bytes));
    const reading = { sdk: "21.222.0", isFIT: decoder.isFIT(),
                      integrity: decoder.checkIntegrity() };
    const { messages, errors } = new Decoder(Stream.fromByteArray(bytes)).read();
    reading.errors = errors.map((e) => String(e.message ?? e));
    const secs = (date) => Utils.convertDateToDateTime(date);
    const time = (date) => (date ? secs(date) : null);
    reading.laps = (messages.lapMesgs ?? []).map((m) => ({
        totalTimerTime: m.totalTimerTime ?? null, totalDistance: m.totalDistance ?? null,
        startTime: time(m.startTime), totalElapsedTime: m.totalElapsedTime ?? null,
    }));
    reading.sessions = (messages.sessionMesgs ?? []).map((m) => ({
        totalTimerTime: m.totalTimerTime ?? null, totalDistance: m.totalDistance ?? null,
        startTime: time(m.startTime), totalElapsedTime: m.totalElapsedTime ?? null,
        sport: m.sport ?? null,
    }));
    const records = messages.recordMesgs ?? [];
    reading.recordCount = records.length;
    // [timestamp in FIT seconds, distance in metres]
    reading.records = records.map((m) => [m.timestamp ? secs(m.timestamp) : null,
                                          m.distance ?? null]);
    reading.timerEvents = (messages.eventMesgs ?? []).filter((m) => m.event === "timer")
        .map((m) => ({ timestamp: secs(m.timestamp), eventType: m.eventType }));
    reading.developerFieldRecords =
        records.filter((m) => m.developerFields && Object.keys(m.developerFields).length).length;
    return reading;
}

function write(name, bytes, { keepRecords = true, readTwin = null } = {}) {
    writeFileSync(join(outDir, name + ".fit"), bytes);
    const reading = sdkReading(readTwin ?? bytes);
    if (readTwin) {
        reading.readFrom = "the same messages with full timestamps";
        reading.errorsOnThisFile = sdkReading(bytes).errors;
    }
    if (!keepRecords)
        delete reading.records;
    // One line per record keeps the files small and still readable.
    const records = reading.records;
    if (records)
        reading.records = "@records@";
    let json = JSON.stringify(reading, null, 1);
    if (records)
        json = json.replace('"@records@"',
                            "[\n" + records.map((r) => "  " + JSON.stringify(r)).join(",\n") + "\n ]");
    writeFileSync(join(outDir, name + ".expected.json"), json + "\n");
    console.log(`${name}.fit: ${bytes.length} bytes, ${reading.laps.length} laps, ` +
                `${reading.recordCount} records, integrity ${reading.integrity}, ` +
                `${reading.errors.length} errors`);
}

const laps = lapsOnly();
write("laps-only", laps);
write("records-only", recordsOnly({ seconds: 1400, metresPerSecond: 3.4 }));
write("paused", recordsOnly({ seconds: 1500, metresPerSecond: 3.1,
                              pauses: [[250, 310], [905, 1003]] }));
write("developer-field", recordsOnly({ seconds: 700, developerField: true }));
write("big-endian", bigEndian());
write("compressed-timestamps", compressedTimestamps(),
      { readTwin: compressedTimestamps(false) });
write("marathon", marathon(), { keepRecords: false });

const corrupt = Uint8Array.from(laps);
corrupt[corrupt.length - 1] ^= 0x5a;
write("corrupt-crc", corrupt);
write("truncated", laps.slice(0, Math.floor(laps.length * 0.6)));

write("overlapping-laps", overlappingLaps());
write("long-pause", longPause(), { keepRecords: false });
write("long-pause-records", longPause({ laps: false }), { keepRecords: false });
write("empty-lap", emptyLap());
write("treadmill", treadmill(), { keepRecords: false });
// A complete file, then a second one whose end is missing: as a download broken off.
{
    const second = recordsOnly({ seconds: 600, metresPerSecond: 3.3 });
    const chained = new Uint8Array(laps.length + Math.floor(second.length / 2));
    chained.set(laps, 0);
    chained.set(second.slice(0, Math.floor(second.length / 2)), laps.length);
    write("chained-cut-short", chained);
}
