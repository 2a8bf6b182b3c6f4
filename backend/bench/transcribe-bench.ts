// Real-time factor of the offline recogniser (GStreamer decoding, then pocketsphinx) for a 10 s
// recording: the time it takes over the recording's length, so below 1 is faster than speech.
// The recording is espeak-ng's en-us voice at 120 words a minute, padded with silence to 10 s.
import { execFileSync } from 'node:child_process'
import { performance } from 'node:perf_hooks'
import { recogniseOffline } from '../functions/transcribe/offline-recogniser'

const SECONDS = 10
const RUNS = Number(process.env.BENCH_TRANSCRIBE_RUNS ?? 3)
const TEXT =
  'hello world. the team meets on monday to plan the next release. please bring your notes and questions.'

function tenSecondRecording(): Buffer {
  const wav = execFileSync('espeak-ng', ['-v', 'en-us', '-s', '120', '--stdout', TEXT])
  const rate = wav.readUInt32LE(24)
  const want = rate * SECONDS * 2
  const speech = wav.subarray(44, 44 + Math.min(want, wav.byteLength - 44))
  const body = Buffer.concat([speech, Buffer.alloc(want - speech.byteLength)])
  const header = Buffer.from(wav.subarray(0, 44))
  header.writeUInt32LE(36 + body.byteLength, 4)
  header.writeUInt32LE(body.byteLength, 40)
  return Buffer.concat([header, body])
}

const recording = tenSecondRecording()
const times: number[] = []
let text = ''
for (let run = 0; run < RUNS; run++) {
  const started = performance.now()
  text = await recogniseOffline(recording)
  times.push((performance.now() - started) / 1000)
}
times.sort((a, b) => a - b)
const median = times[Math.floor(times.length / 2)]!
console.log(`offline transcription of a ${SECONDS} s recording, ${RUNS} runs`)
console.log(`  median time        ${median.toFixed(2)} s`)
console.log(`  real-time factor   ${(median / SECONDS).toFixed(3)} (below 1: faster than the speech)`)
console.log(`  heard              "${text}"`)
