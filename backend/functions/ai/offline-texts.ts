export type ReaderLanguage = 'en' | 'fr' | 'ar'

type Noun = 'column' | 'task' | 'flow' | 'member'

/** The words of the offline answers in one language; names and numbers are filled in by the caller. */
export interface OfflineTexts {
  notice: string
  youAsked: (question: string) => string
  /** A count with its noun, in the plural form the number takes. */
  count: (n: number, noun: Noun) => string
  flowOf: (workspace: string, columns: string, tasks: string) => string
  flowsAndMembers: (flows: string, members: string) => string
  columns: string
  noColumns: string
  overdue: (n: number) => string
  noOverdue: string
  unassignedHeading: (n: number) => string
  everyoneAssigned: string
  whoHoldsWhat: string
  nobodyAssigned: string
  onlyFirstTasks: (n: number) => string
  flows: string
  noFlowsSeen: string
  members: string
  roles: Record<string, string>
  inColumn: (column: string) => string
  ofFlow: (flow: string) => string
  due: (day: string) => string
  priority: (level: number) => string
  unassigned: string
  nothingMatches: string
  noFlowsYet: string
  flowsNamed: string
  yourFlows: string
  tasksNamed: string
}

const EN_PRIORITIES: Record<number, string> = { 4: 'urgent', 3: 'high', 2: 'medium', 1: 'low' }
const FR_PRIORITIES: Record<number, string> = { 4: 'urgente', 3: 'haute', 2: 'moyenne', 1: 'basse' }
const AR_PRIORITIES: Record<number, string> = { 4: 'عاجلة', 3: 'عالية', 2: 'متوسطة', 1: 'منخفضة' }

const EN_NOUNS: Record<Noun, [string, string]> = {
  column: ['column', 'columns'],
  task: ['task', 'tasks'],
  flow: ['flow', 'flows'],
  member: ['member', 'members'],
}
const FR_NOUNS: Record<Noun, [string, string]> = {
  column: ['colonne', 'colonnes'],
  task: ['tâche', 'tâches'],
  flow: ['flux', 'flux'],
  member: ['membre', 'membres'],
}
// Arabic says one and two with the noun alone, takes the plural from three to ten and the
// singular accusative from eleven.
const AR_NOUNS: Record<Noun, { one: string; two: string; few: string; many: string; other: string }> = {
  column: { one: 'عمود واحد', two: 'عمودان', few: 'أعمدة', many: 'عمودًا', other: 'عمود' },
  task: { one: 'مهمة واحدة', two: 'مهمتان', few: 'مهام', many: 'مهمة', other: 'مهمة' },
  flow: { one: 'مسار واحد', two: 'مساران', few: 'مسارات', many: 'مسارًا', other: 'مسار' },
  member: { one: 'عضو واحد', two: 'عضوان', few: 'أعضاء', many: 'عضوًا', other: 'عضو' },
}
const arPlurals = new Intl.PluralRules('ar')
// French counts 0 and 1 in the singular.
const frPlurals = new Intl.PluralRules('fr')

const en: OfflineTexts = {
  notice:
    '_No AI model is configured for this workspace, so this answer lists what your data shows, without advice._',
  youAsked: (q) => `You asked: “${q}”`,
  count: (n, noun) => `${n} ${EN_NOUNS[noun][n === 1 ? 0 : 1]}`,
  flowOf: (workspace, columns, tasks) => `Flow of ${workspace}: ${columns}, ${tasks}.`,
  flowsAndMembers: (flows, members) => `${flows}, ${members}.`,
  columns: 'Columns',
  noColumns: 'No columns yet.',
  overdue: (n) => `Overdue (${n})`,
  noOverdue: 'No task is past its due date.',
  unassignedHeading: (n) => `Unassigned (${n})`,
  everyoneAssigned: 'Every task has someone on it.',
  whoHoldsWhat: 'Who holds what',
  nobodyAssigned: 'Nobody is assigned to a task yet.',
  onlyFirstTasks: (n) => `Only the first ${n} tasks were read.`,
  flows: 'Flows',
  noFlowsSeen: 'No flows you can see yet.',
  members: 'Members',
  roles: { owner: 'owner', admin: 'admin', member: 'member' },
  inColumn: (c) => `in ${c}`,
  ofFlow: (f) => ` of ${f}`,
  due: (d) => `due ${d}`,
  priority: (p) => `${EN_PRIORITIES[p] ?? p} priority`,
  unassigned: 'unassigned',
  nothingMatches: 'Nothing you can see matches the words of your question.',
  noFlowsYet: 'You have no flows yet.',
  flowsNamed: 'Flows named in your question',
  yourFlows: 'Your flows',
  tasksNamed: 'Tasks named in your question',
}

const fr: OfflineTexts = {
  notice:
    '_Aucun modèle d’IA n’est configuré pour cet espace de travail : cette réponse présente ce que montrent vos données, sans conseils._',
  youAsked: (q) => `Votre question : « ${q} »`,
  count: (n, noun) => `${n} ${FR_NOUNS[noun][frPlurals.select(n) === 'one' ? 0 : 1]}`,
  flowOf: (workspace, columns, tasks) => `Flux de ${workspace} : ${columns}, ${tasks}.`,
  flowsAndMembers: (flows, members) => `${flows}, ${members}.`,
  columns: 'Colonnes',
  noColumns: 'Aucune colonne pour l’instant.',
  overdue: (n) => `En retard (${n})`,
  noOverdue: 'Aucune tâche n’a dépassé son échéance.',
  unassignedHeading: (n) => `Sans responsable (${n})`,
  everyoneAssigned: 'Chaque tâche a quelqu’un dessus.',
  whoHoldsWhat: 'Qui porte quoi',
  nobodyAssigned: 'Personne n’est encore affecté à une tâche.',
  onlyFirstTasks: (n) => `Seules les ${n} premières tâches ont été lues.`,
  flows: 'Flux',
  noFlowsSeen: 'Aucun flux visible pour l’instant.',
  members: 'Membres',
  roles: { owner: 'propriétaire', admin: 'administrateur', member: 'membre' },
  inColumn: (c) => `dans ${c}`,
  ofFlow: (f) => ` de ${f}`,
  due: (d) => `échéance ${d}`,
  priority: (p) => `priorité ${FR_PRIORITIES[p] ?? p}`,
  unassigned: 'sans responsable',
  nothingMatches: 'Rien de ce que vous voyez ne correspond aux mots de votre question.',
  noFlowsYet: 'Vous n’avez encore aucun flux.',
  flowsNamed: 'Flux cités dans votre question',
  yourFlows: 'Vos flux',
  tasksNamed: 'Tâches citées dans votre question',
}

const ar: OfflineTexts = {
  notice:
    '_لم يُضبط أي نموذج ذكاء اصطناعي لمساحة العمل هذه، لذا تعرض هذه الإجابة ما تُظهره بياناتك، دون نصائح._',
  youAsked: (q) => `سؤالك: «${q}»`,
  count: (n, noun) => {
    const form = arPlurals.select(n)
    const forms = AR_NOUNS[noun]
    if (form === 'one' || form === 'two') return forms[form]
    return `${n} ${form === 'few' || form === 'many' ? forms[form] : forms.other}`
  },
  flowOf: (workspace, columns, tasks) => `مسار في ${workspace}: ${columns}، ${tasks}.`,
  flowsAndMembers: (flows, members) => `${flows}، ${members}.`,
  columns: 'الأعمدة',
  noColumns: 'لا توجد أعمدة بعد.',
  overdue: (n) => `متأخرة (${n})`,
  noOverdue: 'لا توجد مهمة تجاوزت موعدها.',
  unassignedHeading: (n) => `بلا مسؤول (${n})`,
  everyoneAssigned: 'لكل مهمة من يعمل عليها.',
  whoHoldsWhat: 'من يتولى ماذا',
  nobodyAssigned: 'لم يُسند أحد إلى أي مهمة بعد.',
  onlyFirstTasks: (n) => `قُرئت أول ${n} مهمة فقط.`,
  flows: 'المسارات',
  noFlowsSeen: 'لا توجد مسارات يمكنك رؤيتها بعد.',
  members: 'الأعضاء',
  roles: { owner: 'مالك', admin: 'مشرف', member: 'عضو' },
  inColumn: (c) => `في ${c}`,
  ofFlow: (f) => ` من ${f}`,
  due: (d) => `موعدها ${d}`,
  priority: (p) => `أولوية ${AR_PRIORITIES[p] ?? p}`,
  unassigned: 'بلا مسؤول',
  nothingMatches: 'لا شيء مما يمكنك رؤيته يطابق كلمات سؤالك.',
  noFlowsYet: 'ليست لديك مسارات بعد.',
  flowsNamed: 'المسارات المذكورة في سؤالك',
  yourFlows: 'مساراتك',
  tasksNamed: 'المهام المذكورة في سؤالك',
}

export const OFFLINE_TEXTS: Record<ReaderLanguage, OfflineTexts> = { en, fr, ar }

const LANGUAGES: readonly string[] = ['en', 'fr', 'ar']

const isReaderLanguage = (value: unknown): value is ReaderLanguage =>
  typeof value === 'string' && LANGUAGES.includes(value)

/**
 * The language the reader reads the app in: their profile's choice, else the first of ours the
 * request accepts ("fr-CA" counts as French), else English.
 */
export function readerLanguage(profileLanguage: unknown, acceptLanguage: string | null): ReaderLanguage {
  if (isReaderLanguage(profileLanguage)) return profileLanguage
  const accepted = (acceptLanguage ?? '')
    .split(',')
    .map((item) => {
      const [tag = '', ...params] = item.trim().split(';')
      const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)?.[1]).find(Boolean)
      return { language: tag.trim().toLowerCase().split('-')[0], q: q === undefined ? 1 : Number(q) }
    })
    .filter((a) => a.q > 0)
    .sort((a, b) => b.q - a.q)
  return accepted.map((a) => a.language).find(isReaderLanguage) ?? 'en'
}
