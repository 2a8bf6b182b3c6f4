export const ui = {
  loading: 'جارٍ التحميل',
  create: 'إنشاء',
  remove: 'إزالة',
  clearAll: 'مسح الكل',
  drag: {
    instructions:
      'لالتقاط بطاقة أو عمود، اضغط على المسافة أو الإدخال.\nأثناء السحب، استخدم مفاتيح الأسهم لتحريكه.\nاضغط على المسافة أو الإدخال مرة أخرى لإفلاته في مكانه الجديد، أو على الهروب للإلغاء.',
    column: {
      pickedUp: 'تم التقاط العمود في الموضع {{position}} من {{total}}',
      movedTo: 'العمود الآن في الموضع {{position}} من {{total}}',
      droppedAt: 'تم إفلات العمود في الموضع {{position}} من {{total}}',
      cancelled: 'أُلغي السحب. تم إفلات العمود.',
    },
    card: {
      pickedUp: 'تم التقاط البطاقة في الموضع {{position}} من {{total}}',
      movedTo: 'البطاقة الآن في الموضع {{position}} من {{total}}',
      movedToColumn: 'البطاقة الآن في الموضع {{position}} من {{total}} في {{column}}',
      droppedAt: 'تم إفلات البطاقة في الموضع {{position}} من {{total}}',
      droppedAtColumn: 'تم إفلات البطاقة في الموضع {{position}} من {{total}} في {{column}}',
      cancelled: 'أُلغي السحب. تم إفلات البطاقة.',
    },
  },
}
