import type {
  voice as enVoice,
  voiceMessage as enMessage,
  voiceRecorder as enRecorder,
} from '@/locales/en/voice'
import type { Texts } from '@/locales/texts'

export const voiceRecorder = {
  error: 'Accès au microphone refusé',
  cancel: 'Annuler',
  pause: 'Pause',
  resume: 'Reprendre',
  stop: 'Arrêter',
  send: 'Envoyer',
  sendVoice: 'Envoyer le message vocal',
} satisfies Texts<typeof enRecorder>

export const voiceMessage = {
  uploadFailed: "Échec de l'envoi du message vocal",
  sendFailed: "Échec de l'envoi du message vocal",
} satisfies Texts<typeof enMessage>

export const voice = {
  recordVoiceMessage: 'Enregistrer un message vocal',
  record: 'Enregistrer',
  tooLarge: 'Fichier audio trop volumineux (max {{max}} Mo)',
  tooLong: 'Audio trop long (max {{max}} minutes)',
  tooShort: 'Audio trop court (min 0,5 seconde)',
  invalidAudio: 'Audio non valide',
  uploadAudioFailed: "Échec de l'envoi de l'audio",
  tryAgain: 'Veuillez réessayer',
  recordingFailed: "Échec de l'enregistrement vocal",
  transcribing: 'Transcription…',
  stopRecording: "Arrêter l'enregistrement",
  startRecording: "Démarrer l'enregistrement vocal",
  microphoneFailed: "Impossible d'accéder au microphone",
  startFailed: "Impossible de démarrer l'enregistrement",
  noAudio: 'Aucun son enregistré',
  transcriptionFailed: 'Échec de la transcription',
  mp3Failed: 'Échec de la conversion en MP3, envoi en WAV',
  unknownError: 'Erreur inconnue',
  transcript: 'Transcription',
  transcriptLabel: 'Transcription :',
  transcribeFailed: "Échec de la transcription de l'audio",
  fetchFailed: 'Impossible de récupérer le fichier audio',
  play: 'Lire',
  pausePlayback: 'Pause',
  speed: 'Vitesse de lecture',
  voiceMessage: 'Message vocal',
} satisfies Texts<typeof enVoice>
