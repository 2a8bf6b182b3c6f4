import type {
  voice as enVoice,
  voiceMessage as enMessage,
  voiceRecorder as enRecorder,
} from '@/locales/en/voice'
import type { ArabicTexts } from '@/locales/texts'

export const voiceRecorder = {
  error: 'تم رفض الوصول إلى الميكروفون',
  cancel: 'إلغاء',
  pause: 'إيقاف مؤقت',
  resume: 'استئناف',
  stop: 'إيقاف',
  send: 'إرسال',
  sendVoice: 'إرسال رسالة صوتية',
} satisfies ArabicTexts<typeof enRecorder>

export const voiceMessage = {
  uploadFailed: 'فشل رفع الرسالة الصوتية',
  sendFailed: 'فشل إرسال الرسالة الصوتية',
} satisfies ArabicTexts<typeof enMessage>

export const voice = {
  recordVoiceMessage: 'تسجيل رسالة صوتية',
  record: 'تسجيل',
  tooLarge: 'الملف الصوتي كبير جدًا (الحد الأقصى {{max}} ميغابايت)',
  tooLong: 'التسجيل طويل جدًا (الحد الأقصى {{max}} دقائق)',
  tooShort: 'التسجيل قصير جدًا (الحد الأدنى 0.5 ثانية)',
  invalidAudio: 'تسجيل غير صالح',
  uploadAudioFailed: 'فشل رفع التسجيل',
  tryAgain: 'يرجى المحاولة مرة أخرى',
  recordingFailed: 'فشل التسجيل الصوتي',
  transcribing: 'جارٍ التفريغ النصي...',
  stopRecording: 'إيقاف التسجيل',
  startRecording: 'بدء التسجيل الصوتي',
  microphoneFailed: 'تعذّر الوصول إلى الميكروفون',
  startFailed: 'تعذّر بدء التسجيل',
  noAudio: 'لم يُسجَّل أي صوت',
  transcriptionFailed: 'فشل التفريغ النصي',
  mp3Failed: 'فشل التحويل إلى MP3، سيُرسل بصيغة WAV',
  unknownError: 'خطأ غير معروف',
  transcript: 'النص',
  transcriptLabel: 'النص:',
  transcribeFailed: 'فشل تفريغ التسجيل نصيًا',
  fetchFailed: 'تعذّر جلب الملف الصوتي',
  play: 'تشغيل',
  pausePlayback: 'إيقاف مؤقت',
  speed: 'سرعة التشغيل',
  voiceMessage: 'رسالة صوتية',
} satisfies ArabicTexts<typeof enVoice>
