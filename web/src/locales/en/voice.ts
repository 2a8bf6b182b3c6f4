export const voiceRecorder = {
  error: 'Microphone access denied',
  cancel: 'Cancel',
  pause: 'Pause',
  resume: 'Resume',
  stop: 'Stop',
  send: 'Send',
  sendVoice: 'Send voice message',
}

export const voiceMessage = {
  uploadFailed: 'Failed to upload voice message',
  sendFailed: 'Failed to send voice message',
}

export const voice = {
  recordVoiceMessage: 'Record voice message',
  record: 'Record',
  tooLarge: 'Audio file too large (max {{max}}MB)',
  tooLong: 'Audio too long (max {{max}} minutes)',
  tooShort: 'Audio too short (min 0.5 seconds)',
  invalidAudio: 'Invalid audio',
  uploadAudioFailed: 'Failed to upload audio',
  tryAgain: 'Please try again',
  recordingFailed: 'Voice recording failed',
  transcribing: 'Transcribing...',
  stopRecording: 'Stop recording',
  startRecording: 'Start voice recording',
  microphoneFailed: 'Failed to access microphone',
  startFailed: 'Failed to start recording',
  noAudio: 'No audio recorded',
  transcriptionFailed: 'Transcription failed',
  mp3Failed: 'MP3 conversion failed, using WAV fallback',
  unknownError: 'Unknown error',
  transcript: 'Transcript',
  transcriptLabel: 'Transcript:',
  transcribeFailed: 'Failed to transcribe audio',
  fetchFailed: 'Failed to fetch audio file',
  play: 'Play',
  pausePlayback: 'Pause',
  speed: 'Playback speed',
  voiceMessage: 'Voice message',
}
