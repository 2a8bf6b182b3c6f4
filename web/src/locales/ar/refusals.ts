import type { refusals as en } from '@/locales/en/refusals'

export const refusals = {
  notAllowed: 'ليست لديك صلاحية القيام بذلك',
  notFound: 'لم يعد هذا موجودًا، أو لا يمكنك رؤيته أو تغييره',
  alreadyExists: 'هذا موجود بالفعل',
  missingReference: 'يشير إلى شيء لم يعد موجودًا، أو إلى شيء لا يزال يحتاج إليه',
  invalidValue: 'لم تُقبل إحدى القيم',
  missingValue: 'قيمة مطلوبة مفقودة',
  tooLong: 'أحد النصوص طويل جدًا',
  timedOut: 'استغرق الخادم وقتًا طويلًا للرد',
  unavailable: 'تعذّر الوصول إلى الخادم حاليًا',
  sessionExpired: 'انتهت جلستك؛ يرجى تسجيل الدخول مجددًا',
  invalidCredentials: 'بيانات تسجيل الدخول غير صحيحة',
  emailNotConfirmed: 'البريد الإلكتروني غير مؤكَّد',
  userAlreadyExists: 'المستخدم مسجَّل بالفعل',
  weakPassword: 'كلمة المرور هذه ضعيفة جدًا؛ اختر كلمة أطول',
  samePassword: 'يجب أن تختلف كلمة المرور الجديدة عن القديمة.',
  linkExpired: 'رابط البريد الإلكتروني غير صالح أو منتهي الصلاحية',
  tooManyRequests: 'محاولات كثيرة جدًا؛ انتظر قليلًا ثم أعد المحاولة',
} satisfies Record<keyof typeof en, string>
