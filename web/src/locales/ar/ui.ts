export const ui = {
  loading: 'جارٍ التحميل',
  create: 'إنشاء',
  remove: 'إزالة',
  clearAll: 'مسح الكل',
}
