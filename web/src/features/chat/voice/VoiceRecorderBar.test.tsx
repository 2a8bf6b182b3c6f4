import { act, fireEvent, render, screen } from '@testing-library/react'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import '@/lib/i18n'
import { VoiceRecorderBar } from './VoiceRecorderBar'

const mp3 = new Blob([new Uint8Array(4)], { type: 'audio/mp3' })

vi.mock('./convert-to-mp3', () => ({ convertToMp3: vi.fn(async () => mp3) }))
vi.mock('recordrtc', () => {
  class RecordRTC {
    startRecording() {}
    pauseRecording() {}
    resumeRecording() {}
    stopRecording(done: () => void) {
      done()
    }
    getBlob() {
      return new Blob([new Uint8Array(8)], { type: 'audio/wav' })
    }
    destroy() {}
  }
  return { default: RecordRTC, StereoAudioRecorder: class {} }
})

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
  })

  const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)))

  it('goes to the preview on its own at five minutes, and that recording can be sent', async () => {
    const onSend = vi.fn()
    render(<VoiceRecorderBar onSend={onSend} onCancel={() => undefined} />)
    await advance(0)
    expect(screen.getByText('0:00')).toBeTruthy()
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
    // One sample every 50 ms of recording: 60 of them for three seconds, none for the pause.
    expect(samples.length).toBeGreaterThanOrEqual(58)
    expect(samples.length).toBeLessThanOrEqual(60)
  })
})
