import type { avatar as en } from '@/locales/en/avatar'
import type { Texts } from '@/locales/texts'

export const avatar = {
  upload: 'رفع الصورة الرمزية',
  clickToSelect: 'انقر لاختيار صورة',
  formatHint: 'JPG أو PNG أو GIF أو WebP. الحد الأقصى 5 ميغابايت.',
  preview: 'معاينة الصورة الرمزية',
  changeImage: 'تغيير الصورة',
  zoom: 'التكبير',
  invalidFileType: 'نوع ملف غير صالح',
  selectImageFile: 'يرجى اختيار ملف صورة (JPG أو PNG أو GIF أو WebP)',
  fileTooLarge: 'الملف كبير جدًا',
  selectSmallerImage: 'يرجى اختيار صورة أصغر من 5 ميغابايت',
  cropFailed: 'تعذّر قص الصورة',
  uploadFailed: 'تعذّر رفع الصورة الرمزية',
  updateFailed: 'تعذّر تحديث الملف الشخصي',
  uploadSuccess: 'تم رفع الصورة الرمزية بنجاح',
  oldPictureNotRemoved: 'تم حفظ صورتك الجديدة، لكن تعذّر حذف الصورة القديمة',
} satisfies Texts<typeof en>
