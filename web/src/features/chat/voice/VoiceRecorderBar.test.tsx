import { act, fireEvent, render, screen } from '@testing-library/react'
import { toast } from 'sonner'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import '@/lib/i18n'
import { convertToMp3 } from './convert-to-mp3'
import { VoiceRecorderBar } from './VoiceRecorderBar'

const mp3 = new Blob([new Uint8Array(4)], { type: 'audio/mp3' })

vi.mock('sonner', () => ({ toast: { error: vi.fn() } }))
vi.mock('./convert-to-mp3', () => ({ convertToMp3: vi.fn(async () => mp3) }))

// The browser's recorder: what it was given while recording, in the order it came, is the recording.
class FakeMediaRecorder {
  static last: FakeMediaRecorder
  static isTypeSupported = (type: string) => type === 'audio/webm'
  state: RecordingState = 'inactive'
  readonly mimeType: string
  readonly heard: string[] = []
  ondataavailable: ((event: { data: Blob }) => void) | null = null
  onstop: (() => void) | null = null
  constructor(_stream: unknown, options: { mimeType: string }) {
    this.mimeType = options.mimeType
    FakeMediaRecorder.last = this
  }
  start() {
    this.state = 'recording'
  }
  pause() {
    this.state = 'paused'
  }
  resume() {
    this.state = 'recording'
  }
  /** The microphone delivers `speech`; a paused recorder leaves it out. */
  capture(speech: string) {
    if (this.state === 'recording') this.heard.push(speech)
  }
  stop() {
    this.state = 'inactive'
    this.ondataavailable?.({ data: new Blob(this.heard) })
    this.onstop?.()
  }
}

class FakeAudioContext {
  createAnalyser() {
    return {
      fftSize: 0,
      smoothingTimeConstant: 0,
      frequencyBinCount: 4,
      getByteFrequencyData: (bins: Uint8Array) => bins.fill(128),
    }
  }
  createMediaStreamSource() {
    return { connect() {} }
  }
  close() {
    return Promise.resolve()
  }
}

// Five minutes of 50 ms samples is six thousand timer turns, which a busy machine takes a while over.
describe('the voice recorder bar', { timeout: 60_000 }, () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout', 'Date'] })
    vi.stubGlobal('AudioContext', FakeAudioContext)
    vi.stubGlobal('MediaRecorder', FakeMediaRecorder)
    vi.stubGlobal(
      'URL',
      Object.assign(URL, { createObjectURL: () => 'blob:preview', revokeObjectURL: () => {} }),
    )
    Object.defineProperty(navigator, 'mediaDevices', {
      configurable: true,
      value: { getUserMedia: vi.fn(async () => ({ getTracks: () => [{ stop() {} }] })) },
    })
  })
  afterEach(() => {
    vi.useRealTimers()
    vi.unstubAllGlobals()
    vi.clearAllMocks()
  })

  const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)))

  it('goes to the preview on its own at five minutes, and that recording can be sent', async () => {
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(0)
    expect(screen.getByText('0:00')).toBeTruthy()
    FakeMediaRecorder.last.capture('speech')
    await advance(300_000)
    const bar = document.querySelector('[data-slot="voice-recorder-bar"]')!
    expect(bar.getAttribute('data-state')).toBe('preview')
    fireEvent.click(screen.getByRole('button', { name: 'Send voice message' }))
    expect(onSend).toHaveBeenCalledWith(mp3, 300, expect.any(Array))
  })

  it('leaves a pause out of the duration and the waveform', async () => {
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(2_000)
    FakeMediaRecorder.last.capture('speech')
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }))
    await advance(10_000)
    fireEvent.click(screen.getByRole('button', { name: 'Resume' }))
    await advance(1_000)
    expect(screen.getByText('0:03')).toBeTruthy()
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Stop' })))
    await advance(0)
    fireEvent.click(screen.getByRole('button', { name: 'Send voice message' }))
    const [, seconds, samples] = onSend.mock.calls[0] as [Blob, number, number[]]
    expect(seconds).toBeCloseTo(3, 0)
    expect(FakeMediaRecorder.last.state).toBe('inactive')
    // One sample every 50 ms of recording: 60 of them for three seconds, none for the pause.
    expect(samples.length).toBeGreaterThanOrEqual(58)
    expect(samples.length).toBeLessThanOrEqual(60)
  })

  it('leaves the pause it is stopped in out of the duration, while converting and after', async () => {
    let converted: (mp3: Blob) => void = () => undefined
    vi.mocked(convertToMp3).mockReturnValueOnce(new Promise((resolve) => (converted = resolve)))
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(2_000)
    FakeMediaRecorder.last.capture('speech')
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }))
    await advance(10_000)
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Stop' })))
    expect(screen.getByText('0:02')).toBeTruthy()
    await act(async () => converted(mp3))
    expect(screen.getByText('0:02')).toBeTruthy()
    fireEvent.click(screen.getByRole('button', { name: 'Send voice message' }))
    const [, seconds] = onSend.mock.calls[0] as [Blob, number]
    expect(seconds).toBeCloseTo(2, 0)
  })

  it('converts exactly what the microphone delivered while it was not paused', async () => {
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(1_000)
    FakeMediaRecorder.last.capture('hello ')
    fireEvent.click(screen.getByRole('button', { name: 'Pause' }))
    FakeMediaRecorder.last.capture('cough ')
    fireEvent.click(screen.getByRole('button', { name: 'Resume' }))
    FakeMediaRecorder.last.capture('world')
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Stop' })))
    await advance(0)
    const [recorded] = vi.mocked(convertToMp3).mock.calls[0]!
    expect(recorded.type).toBe('audio/webm')
    expect(await recorded.text()).toBe('hello world')
  })

  it('sends the recording as the browser made it when it cannot become MP3', async () => {
    vi.mocked(convertToMp3).mockRejectedValueOnce(new Error('Unable to decode audio data'))
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(1_000)
    FakeMediaRecorder.last.capture('hello world')
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Stop' })))
    await advance(0)
    expect(toast.error).toHaveBeenCalledWith('MP3 conversion failed, using WAV fallback', {
      description: 'Unable to decode audio data',
    })
    fireEvent.click(screen.getByRole('button', { name: 'Send voice message' }))
    const [sent] = onSend.mock.calls[0] as [Blob]
    expect(sent.type).toBe('audio/webm')
    expect(await sent.text()).toBe('hello world')
  })
})
