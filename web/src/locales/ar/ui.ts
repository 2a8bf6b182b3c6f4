export const ui = {
  loading: 'جارٍ التحميل',
  create: 'إنشاء',
  remove: 'إزالة',
  clearAll: 'مسح الكل',
  toggleSidebar: 'إظهار الشريط الجانبي أو إخفاؤه',
  drag: {
    instructions:
      'لالتقاط عنصر أو عمود في لوحة كانبان، اضغط على المسافة أو الإدخال.\nأثناء السحب، استخدم مفاتيح الأسهم لتحريك العنصر.\nاضغط على المسافة أو الإدخال مرة أخرى لإفلات العنصر في موضعه الجديد، أو على الهروب للإلغاء.',
    column: {
      pickedUp: 'تم التقاط العمود في الموضع {{position}} من {{total}}',
      movedTo: 'العمود الآن في الموضع {{position}} من {{total}}',
      droppedAt: 'تم إفلات العمود في الموضع {{position}} من {{total}}',
      cancelled: 'أُلغي السحب. تم إفلات العمود.',
    },
    item: {
      pickedUp: 'تم التقاط العنصر في الموضع {{position}} من {{total}}',
      movedTo: 'العنصر الآن في الموضع {{position}} من {{total}}',
      movedToColumn: 'العنصر الآن في الموضع {{position}} من {{total}} في {{column}}',
      droppedAt: 'تم إفلات العنصر في الموضع {{position}} من {{total}}',
      droppedAtColumn: 'تم إفلات العنصر في الموضع {{position}} من {{total}} في {{column}}',
      cancelled: 'أُلغي السحب. تم إفلات العنصر.',
    },
  },
}
