import { FunctionError } from '../../src/functions/define'
import type { ReaderLanguage } from './offline-texts'

export const MIN_DESCRIPTION_CHARS = 10
export const MIN_COLUMNS = 3
export const MAX_COLUMNS = 7
export const MAX_COLUMN_NAME_CHARS = 50

type Names = Record<ReaderLanguage, string>

/**
 * Stages of a work process in the order work passes them, each with its name in our languages and
 * the word stems (English, French, Arabic) that name it. A description picks the stages it
 * mentions; the order stays the process's own.
 */
const STAGES: { names: Names; stems: string[] }[] = [
  {
    names: { en: 'Backlog', fr: 'Réserve', ar: 'قائمة الانتظار' },
    stems: ['backlog', 'idea', 'wish', 'someday', 'idée', 'envie', 'un jour', 'فكرة', 'أفكار'],
  },
  {
    names: { en: 'Inbox', fr: 'Entrées', ar: 'الوارد' },
    stems: [
      'come in',
      'comes in',
      'incoming',
      'inbox',
      'receiv',
      'submit',
      'request',
      'ticket',
      'lead',
      'arriv',
      'reçu',
      'demande',
      'soumi',
      'prospect',
      'طلب',
      'تذكر',
      'وارد',
      'تصل',
    ],
  },
  {
    names: { en: 'Triage', fr: 'Tri', ar: 'الفرز' },
    stems: ['triag', 'sort', 'qualif', 'screen', 'prioriti', 'trier', 'trié', 'trions', 'فرز', 'أولوي'],
  },
  {
    names: { en: 'Planned', fr: 'Planifié', ar: 'مخطط' },
    stems: [
      'plan',
      'schedul',
      'assign',
      'estimat',
      'spec',
      'attribu',
      'affecté',
      'affecter',
      'خطط',
      'تخطيط',
      'جدول',
      'تعيين',
      'يعين',
      'تُعين',
    ],
  },
  {
    names: { en: 'Design', fr: 'Conception', ar: 'التصميم' },
    stems: [
      'design',
      'mockup',
      'sketch',
      'draft',
      'writ',
      'conception',
      'maquette',
      'rédig',
      'brouillon',
      'écri',
      'تصميم',
      'مسود',
      'كتاب',
    ],
  },
  {
    names: { en: 'In Progress', fr: 'En cours', ar: 'قيد التنفيذ' },
    stems: [
      'work',
      'progress',
      'develop',
      'build',
      'implement',
      'cook',
      'prepar',
      'produc',
      'travail',
      'développ',
      'construi',
      'réalis',
      'cuisin',
      'prépar',
      'fabriq',
      'عمل',
      'تنفيذ',
      'تطوير',
      'بناء',
      'تحضير',
      'إنتاج',
    ],
  },
  {
    names: { en: 'Waiting', fr: 'En attente', ar: 'في الانتظار' },
    stems: [
      'wait',
      'block',
      'on hold',
      'pending',
      'customer repl',
      'attente',
      'attendons',
      'bloqu',
      'انتظار',
      'ننتظر',
      'معلق',
    ],
  },
  {
    names: { en: 'Review', fr: 'Relecture', ar: 'المراجعة' },
    stems: [
      'review',
      'check',
      'approv',
      'proofread',
      'edit',
      'relecture',
      'relis',
      'relu',
      'vérifi',
      'validé',
      'valider',
      'validation',
      'مراجع',
      'راجع',
      'تدقيق',
      'موافق',
    ],
  },
  {
    names: { en: 'Testing', fr: 'Tests', ar: 'الاختبار' },
    stems: ['test', ' qa', 'verif', 'quality', 'essai', 'qualité', 'اختبار', 'جودة'],
  },
  {
    names: { en: 'Ready', fr: 'Prêt', ar: 'جاهز' },
    stems: ['ready', 'stag', 'pack', 'prêt', 'emball', 'جاهز', 'تغليف'],
  },
  {
    names: { en: 'Shipped', fr: 'Livré', ar: 'تم التسليم' },
    stems: [
      'ship',
      'deliver',
      'deploy',
      'release',
      'publish',
      'launch',
      'send',
      'sent',
      'livr',
      'déploi',
      'publié',
      'publier',
      'publication',
      'lancé',
      'lancer',
      'lancement',
      'envoi',
      'expédi',
      'شحن',
      'تسليم',
      'نشر',
      'إطلاق',
      'إرسال',
      'نرسل',
    ],
  },
  {
    names: { en: 'Invoiced', fr: 'Facturé', ar: 'مفوتر' },
    stems: ['invoic', 'bill', 'paid', 'payment', 'factur', 'paie', 'payé', 'فاتور', 'دفع'],
  },
  {
    names: { en: 'Done', fr: 'Terminé', ar: 'منجز' },
    stems: [
      'done',
      'close',
      'complet',
      'finish',
      'resolv',
      'archiv',
      'termin',
      'fini ',
      'finie',
      'finis',
      'clôtur',
      'fermé',
      'fermer',
      'résolu',
      'achev',
      'إغلاق',
      'مغلق',
      'انتهاء',
      'إنجاز',
      'منجز',
      'أرشف',
      'نغلق',
    ],
  },
]

const TO_DO: Names = { en: 'To Do', fr: 'À faire', ar: 'للتنفيذ' }
const IN_PROGRESS = STAGES.find((stage) => stage.names.en === 'In Progress')!
const DONE = STAGES.at(-1)!

const ENGLISH_WORDS = /\b(?:the|and|then|we|our|they|are|is|to|of|for|with|get|gets)\b/
const FRENCH_WORDS =
  /(?:^|[\s'’])(?:le|la|les|des|du|une|un|et|puis|nous|est|sont|à|pour|avec|chez)(?=[\s,.;!?]|$)/

/**
 * The description's own language, as a model would answer in it: Arabic by its script, French by
 * its small words, English by its own, else the language the reader reads the app in (English for
 * Latin letters under the Arabic interface).
 */
export function descriptionLanguage(description: string, readerLanguage: ReaderLanguage): ReaderLanguage {
  if (/[\u0600-\u06ff]/.test(description)) return 'ar'
  const text = description.toLowerCase()
  if (FRENCH_WORDS.test(text)) return 'fr'
  if (ENGLISH_WORDS.test(text)) return 'en'
  return /[a-z]/i.test(description) && readerLanguage === 'ar' ? 'en' : readerLanguage
}

export function checkDescription(description: unknown): string {
  if (typeof description !== 'string') throw new FunctionError(400, 'description must be a text')
  const trimmed = description.trim()
  if (trimmed.length < MIN_DESCRIPTION_CHARS) {
    throw new FunctionError(400, `Describe the workflow in at least ${MIN_DESCRIPTION_CHARS} characters`)
  }
  return trimmed
}

/**
 * Columns for a description from the fixed stage vocabulary: 3 to 7, in the process's order and in
 * the given language. A description that names fewer stages still gets a board that runs from start
 * to end.
 */
export function suggestColumns(description: string, language: ReaderLanguage = 'en'): string[] {
  const text = ` ${description.toLowerCase()} `
  let stages = STAGES.filter((stage) => stage.stems.some((stem) => text.includes(stem)))
  let names: Names[] = stages.map((stage) => stage.names)
  if (names.length < MIN_COLUMNS) {
    const wanted = new Set([...stages, IN_PROGRESS, DONE])
    stages = STAGES.filter((stage) => wanted.has(stage))
    names = stages.map((stage) => stage.names)
    if (names.length < MIN_COLUMNS) names.unshift(TO_DO)
  }
  if (names.length > MAX_COLUMNS) {
    // Keep the ends of the process and its first stages in between.
    names = [...names.slice(0, MAX_COLUMNS - 1), names.at(-1)!]
  }
  return names.map((name) => name[language])
}

const LIST_ITEM = /^\s*(?:[-*•]|\d+[.)])\s*/

/** A model's list of names, one per line or as a JSON array, kept only when it is a usable set. */
export function parseColumnNames(text: string): string[] | null {
  let names: unknown
  const json = /\[[\s\S]*\]/.exec(text)?.[0]
  try {
    names = json ? JSON.parse(json) : null
  } catch {
    names = null
  }
  if (!Array.isArray(names)) {
    const lines = text.split('\n').filter((line) => line.trim())
    // A list among other words: only its items are names.
    const items = lines.filter((line) => LIST_ITEM.test(line))
    names = (items.length ? items : lines).map((line) => line.replace(LIST_ITEM, '').trim())
  }
  const list = (names as unknown[])
    .filter((n): n is string => typeof n === 'string')
    .map((n) => n.trim())
    .filter((n) => n.length >= 1 && n.length <= MAX_COLUMN_NAME_CHARS)
    .slice(0, MAX_COLUMNS)
  return list.length >= MIN_COLUMNS ? list : null
}
