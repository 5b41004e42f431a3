// Writes the 24-hour run that `make bench` reads, as FIT (with Garmin's FIT SDK), TCX and GPX:
// a record every second for a day (86,400), 200.4 km with a lap each kilometre (201 laps),
// position, altitude and heart rate at every record, the same samples in all three files.
//
//   node make-day-run.mjs OUTDIR      (after `npm ci` in this folder)
//
// The files (FIT 1.7 MB, TCX 28 MB, GPX 20 MB) are made afresh by the bench step into its
// build folder, never kept in the repository.
import { Encoder, Profile, Utils } from "@garmin/fitsdk";
import { createWriteStream, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const outDir = process.argv[2];
if (!outDir) {
    console.error("usage: node make-day-run.mjs OUTDIR");
    process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const SECONDS = 86400;
const METRES = 200400;
const START = new Date("2024-05-12T07:30:00Z");
const startFit = Math.round(Utils.convertDateToDateTime(START));
const iso = (t) => new Date(START.getTime() + t * 1000).toISOString().replace(".000Z", "Z");

// The samples: speed varies slowly around the mean, so laps differ; the route winds north and
// east of Copenhagen. Distance in centimetres as FIT keeps it, so the three files agree.
function samples() {
    const raw = [];
    let d = 0;
    for (let t = 0; t < SECONDS; ++t) {
        if (t > 0)
            d += 1 + 0.12 * Math.sin(t / 53) + 0.07 * Math.sin(t / 911);
        raw.push(d);
    }
    const scale = METRES / raw[raw.length - 1];
    return raw.map((metres, t) => {
        const dist = Math.round(metres * scale * 100) / 100;
        // Due north along a meridian, so the track's great-circle length is the distance the
        // samples give and a GPX reader cuts the same kilometres as the FIT and TCX laps.
        return {
            t, dist,
            lat: 55.6761 + dist / (6371008.8 * Math.PI / 180),
            lon: 12.5683,
            alt: 12 + 8 * Math.sin(t / 1300),
            hr: 130 + Math.round(15 * Math.sin(t / 700)) + (t % 7),
        };
    });
}

// Lap ends at every whole kilometre and at the last sample: [{from, to}] as sample indices.
function laps(points) {
    const out = [];
    let from = 0;
    for (let i = 1; i < points.length; ++i) {
        if (Math.floor(points[i].dist / 1000) > Math.floor(points[i - 1].dist / 1000)) {
            out.push({ from, to: i });
            from = i;
        }
    }
    if (from < points.length - 1)
        out.push({ from, to: points.length - 1 });
    return out;
}

const semicircles = (degrees) => Math.round(degrees * 2 ** 31 / 180);

function writeFit(points, lapList) {
    const encoder = new Encoder();
    const at = (t) => new Date(START.getTime() + t * 1000);
    encoder.onMesg(Profile.MesgNum.FILE_ID, {
        type: "activity", manufacturer: "development", product: 1, serialNumber: 1234,
        timeCreated: START,
    });
    encoder.onMesg(Profile.MesgNum.EVENT, { timestamp: START, event: "timer", eventType: "start" });
    let next = 0;
    lapList.forEach(({ from, to }, index) => {
        for (; next <= to; ++next) {
            const p = points[next];
            encoder.onMesg(Profile.MesgNum.RECORD, {
                timestamp: at(p.t), positionLat: semicircles(p.lat),
                positionLong: semicircles(p.lon), distance: p.dist, altitude: p.alt,
                heartRate: p.hr,
            });
        }
        const time = points[to].t - points[from].t;
        encoder.onMesg(Profile.MesgNum.LAP, {
            messageIndex: index, timestamp: at(points[to].t), startTime: at(points[from].t),
            totalElapsedTime: time, totalTimerTime: time,
            totalDistance: points[to].dist - points[from].dist, event: "lap", eventType: "stop",
        });
    });
    const last = points[points.length - 1];
    encoder.onMesg(Profile.MesgNum.EVENT,
                   { timestamp: at(last.t), event: "timer", eventType: "stopAll" });
    encoder.onMesg(Profile.MesgNum.SESSION, {
        timestamp: at(last.t), startTime: START, totalElapsedTime: last.t,
        totalTimerTime: last.t, totalDistance: last.dist, sport: "running",
        event: "session", eventType: "stop",
    });
    encoder.onMesg(Profile.MesgNum.ACTIVITY, {
        timestamp: at(last.t), numSessions: 1, type: "manual", event: "activity",
        eventType: "stop", totalTimerTime: last.t,
    });
    const bytes = encoder.close();
    writeFileSync(join(outDir, "day-run.fit"), bytes);
    return bytes.length;
}

// Text files are written in pieces: a day of samples is tens of megabytes.
async function writeText(name, pieces) {
    const stream = createWriteStream(join(outDir, name));
    let size = 0;
    for (const piece of pieces) {
        size += Buffer.byteLength(piece);
        if (!stream.write(piece))
            await new Promise((resolve) => stream.once("drain", resolve));
    }
    await new Promise((resolve) => stream.end(resolve));
    return size;
}

function* tcx(points, lapList) {
    yield '<?xml version="1.0" encoding="UTF-8"?>\n'
        + '<TrainingCenterDatabase'
        + ' xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2"'
        + ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
        + '\t<Activities>\n\t\t<Activity Sport="Running">\n'
        + `\t\t\t<Id>${iso(0)}</Id>\n`;
    for (const { from, to } of lapList) {
        const a = points[from], b = points[to];
        yield `\t\t\t<Lap StartTime="${iso(a.t)}">\n`
            + `\t\t\t\t<TotalTimeSeconds>${b.t - a.t}</TotalTimeSeconds>\n`
            + `\t\t\t\t<DistanceMeters>${(b.dist - a.dist).toFixed(2)}</DistanceMeters>\n`
            + '\t\t\t\t<Calories>70</Calories>\n'
            + '\t\t\t\t<Intensity>Active</Intensity>\n'
            + '\t\t\t\t<TriggerMethod>Distance</TriggerMethod>\n'
            + '\t\t\t\t<Track>\n';
        const lines = [];
        // Each sample in one lap: a lap's last sample opens the next, except at the end.
        const end = to === points.length - 1 ? to + 1 : to;
        for (let i = from; i < end; ++i) {
            const p = points[i];
            lines.push('\t\t\t\t\t<Trackpoint>\n'
                + `\t\t\t\t\t\t<Time>${iso(p.t)}</Time>\n`
                + '\t\t\t\t\t\t<Position>\n'
                + `\t\t\t\t\t\t\t<LatitudeDegrees>${p.lat.toFixed(7)}</LatitudeDegrees>\n`
                + `\t\t\t\t\t\t\t<LongitudeDegrees>${p.lon.toFixed(7)}</LongitudeDegrees>\n`
                + '\t\t\t\t\t\t</Position>\n'
                + `\t\t\t\t\t\t<AltitudeMeters>${p.alt.toFixed(1)}</AltitudeMeters>\n`
                + `\t\t\t\t\t\t<DistanceMeters>${p.dist.toFixed(2)}</DistanceMeters>\n`
                + `\t\t\t\t\t\t<HeartRateBpm>\n\t\t\t\t\t\t\t<Value>${p.hr}</Value>\n`
                + '\t\t\t\t\t\t</HeartRateBpm>\n'
                + '\t\t\t\t\t</Trackpoint>\n');
        }
        yield lines.join("");
        yield '\t\t\t\t</Track>\n\t\t\t</Lap>\n';
    }
    yield '\t\t</Activity>\n\t</Activities>\n</TrainingCenterDatabase>\n';
}

function* gpx(points) {
    yield '<?xml version="1.0" encoding="UTF-8"?>\n'
        + '<gpx version="1.1" creator="Stridemark bench" xmlns="http://www.topografix.com/GPX/1/1"'
        + ' xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v1">\n'
        + `\t<metadata><time>${iso(0)}</time></metadata>\n`
        + '\t<trk>\n\t\t<name>24 hours</name>\n\t\t<type>running</type>\n\t\t<trkseg>\n';
    for (let from = 0; from < points.length; from += 1000) {
        const lines = [];
        for (const p of points.slice(from, from + 1000)) {
            lines.push(`\t\t\t<trkpt lat="${p.lat.toFixed(7)}" lon="${p.lon.toFixed(7)}">\n`
                + `\t\t\t\t<ele>${p.alt.toFixed(1)}</ele>\n`
                + `\t\t\t\t<time>${iso(p.t)}</time>\n`
                + '\t\t\t\t<extensions>\n\t\t\t\t\t<gpxtpx:TrackPointExtension>\n'
                + `\t\t\t\t\t\t<gpxtpx:hr>${p.hr}</gpxtpx:hr>\n`
                + '\t\t\t\t\t</gpxtpx:TrackPointExtension>\n\t\t\t\t</extensions>\n'
                + '\t\t\t</trkpt>\n');
        }
        yield lines.join("");
    }
    yield '\t\t</trkseg>\n\t</trk>\n</gpx>\n';
}

const points = samples();
const lapList = laps(points);
const fitSize = writeFit(points, lapList);
const tcxSize = await writeText("day-run.tcx", tcx(points, lapList));
const gpxSize = await writeText("day-run.gpx", gpx(points));
console.log(`day-run: ${points.length} records, ${lapList.length} laps, `
            + `${(points[points.length - 1].dist / 1000).toFixed(1)} km; FIT ${fitSize} bytes, `
            + `TCX ${tcxSize} bytes, GPX ${gpxSize} bytes`);
