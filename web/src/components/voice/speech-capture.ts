// Speech is captured for the recogniser as well as for people: the browser's noise suppressor and
// automatic gain reshape it (the gain drives it to clipping), and the recogniser then hears other
// words. Echo cancellation stays, so a call playing on the speakers is not recorded.
export const SPEECH_CAPTURE: MediaStreamConstraints = {
  audio: { echoCancellation: true, noiseSuppression: false, autoGainControl: false },
}

/** The browser's own recording type for speech: webm where it records it, else mp4. */
export function speechRecordingType(): string {
  return typeof MediaRecorder !== 'undefined' && MediaRecorder.isTypeSupported('audio/webm')
    ? 'audio/webm'
    : 'audio/mp4'
}
