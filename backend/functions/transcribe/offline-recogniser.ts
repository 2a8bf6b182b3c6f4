import { spawn } from 'node:child_process'
import { mkdtemp, rm, writeFile } from 'node:fs/promises'
import { setPriority, tmpdir } from 'node:os'
import { join } from 'node:path'
import { FunctionError } from '../../src/functions/define'
import { levelSpeech } from './speech-level'

// Everything runs as these fixed command lines, never through a shell: the recording arrives on
// standard input and nothing of the request reaches an argument.
const DECODE = [
  'gst-launch-1.0',
  '-q',
  'fdsrc',
  'fd=0',
  '!',
  'decodebin',
  '!',
  'audioconvert',
  '!',
  'audioresample',
  '!',
  'audio/x-raw,format=S16LE,rate=16000,channels=1',
  '!',
  'fdsink',
  'fd=1',
] as const
// The recogniser opens its input by name, which a socket given as standard input cannot be: it
// reads the decoded sound from a private file of ours.
// By default it scores only the best 4 of each codebook's 128 Gaussians; on short speech that
// approximation is noisy enough that a few milliseconds of shift or a lossy codec turn
// "hello world" into "oh well". Scoring the best 32 hears the same words whatever the codec or
// alignment.
const recogniseCommand = (pcmFile: string) => [
  'pocketsphinx_continuous',
  '-infile',
  pcmFile,
  '-topn',
  '32',
  '-logfn',
  '/dev/null',
]

export const MAX_SECONDS = 300
const BYTES_PER_SECOND = 16000 * 2
const MAX_PCM_BYTES = MAX_SECONDS * BYTES_PER_SECOND
// Decoding a five-minute recording takes well under this on one busy core.
const DECODE_TIME_LIMIT_MS = 120_000
// Recognising costs up to about one second of a busy core per second of speech, after a couple of
// seconds loading the model: twice that leaves room without letting a stuck run hold its turn.
const recogniseTimeLimitMs = (pcmBytes: number) => 60_000 + (2 * 1000 * pcmBytes) / BYTES_PER_SECOND
// Recognising is heavy; a few at a time keeps the server answering everything else, and a few
// more wait their turn before anyone is told to come back later.
const MAX_CONCURRENT_RUNS = 2
const MAX_WAITING = 8
const LOWEST_PRIORITY = 19

let running = 0
const waiting: (() => void)[] = []

async function takeTurn(): Promise<void> {
  if (running < MAX_CONCURRENT_RUNS) {
    running++
    return
  }
  if (waiting.length >= MAX_WAITING) {
    throw new FunctionError(503, 'The recogniser is busy, please try again in a moment')
  }
  // The run that ends hands its turn over directly.
  await new Promise<void>((resolve) => waiting.push(resolve))
}

function endTurn(): void {
  const next = waiting.shift()
  if (next) next()
  else running--
}

export const tooLong = () => new FunctionError(413, `Audio too long (max ${MAX_SECONDS / 60} minutes)`)

interface RunResult {
  output: Buffer
  code: number | null
}

/**
 * One step, fed `input` on standard input; its output is cut off (and the step ended) past
 * `maxOutput`, and the step is ended past `timeLimitMs`.
 */
function run(
  command: readonly string[],
  input: Uint8Array,
  maxOutput: number,
  timeLimitMs: number,
): Promise<RunResult> {
  return new Promise((resolve, reject) => {
    const child = spawn(command[0]!, command.slice(1), { stdio: ['pipe', 'pipe', 'ignore'], shell: false })
    const chunks: Buffer[] = []
    let size = 0
    let overLimit = false
    let timedOut = false
    const timer = setTimeout(() => {
      timedOut = true
      child.kill('SIGKILL')
    }, timeLimitMs)
    child.once('spawn', () => {
      try {
        setPriority(child.pid!, LOWEST_PRIORITY)
      } catch {
        // The step runs all the same, only less politely.
      }
    })
    child.on('error', (err) => {
      clearTimeout(timer)
      reject(err)
    })
    child.stdout.on('data', (chunk: Buffer) => {
      size += chunk.byteLength
      if (size > maxOutput) {
        overLimit = true
        child.kill('SIGKILL')
        return
      }
      chunks.push(chunk)
    })
    child.on('close', (code) => {
      clearTimeout(timer)
      if (overLimit) return reject(tooLong())
      if (timedOut) return reject(new FunctionError(504, 'Transcription took too long'))
      resolve({ output: Buffer.concat(chunks), code })
    })
    // A step that stops reading early (too long, failed) closes its input; that is not an error here.
    child.stdin.on('error', () => {})
    child.stdin.end(input)
  })
}

/** Transcribes US English speech of any format GStreamer decodes, on this machine alone. */
export async function recogniseOffline(audio: Uint8Array): Promise<string> {
  await takeTurn()
  try {
    const decoded = await run(DECODE, audio, MAX_PCM_BYTES, DECODE_TIME_LIMIT_MS).catch(failure)
    if (decoded.code !== 0) throw new FunctionError(400, 'The audio could not be decoded')
    if (decoded.output.byteLength === 0) return ''
    const dir = await mkdtemp(join(tmpdir(), 'tarmelo-transcribe-'))
    try {
      const pcmFile = join(dir, 'speech.raw')
      await writeFile(pcmFile, levelSpeech(decoded.output), { mode: 0o600 })
      const recognised = await run(
        recogniseCommand(pcmFile),
        new Uint8Array(),
        1024 * 1024,
        recogniseTimeLimitMs(decoded.output.byteLength),
      ).catch(failure)
      if (recognised.code !== 0) throw new FunctionError(500, 'Transcription failed')
      return recognised.output
        .toString('utf8')
        .split('\n')
        .map((line) => line.trim())
        .filter(Boolean)
        .join(' ')
    } finally {
      await rm(dir, { recursive: true, force: true })
    }
  } finally {
    endTurn()
  }
}

function failure(err: unknown): never {
  if (err instanceof FunctionError) throw err
  console.error('transcribe: the offline recogniser could not run:', (err as Error).message)
  throw new FunctionError(503, 'The offline recogniser is not installed on the server')
}
