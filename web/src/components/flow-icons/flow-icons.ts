import {
  AnalyticsUpIcon,
  ApiIcon,
  Archive01Icon,
  Briefcase01Icon,
  Briefcase02Icon,
  Bug01Icon,
  Building01Icon,
  Building03Icon,
  BulbIcon,
  Calendar01Icon,
  CallIcon,
  Camera01Icon,
  ChartIcon,
  ChartLineData01Icon,
  CheckmarkSquare01Icon,
  Clock01Icon,
  CommandLineIcon,
  CreditCardIcon,
  DashboardSquare01Icon,
  DollarCircleIcon,
  File01Icon,
  FileAttachmentIcon,
  FlashIcon,
  Folder01Icon,
  Folder02Icon,
  GitBranchIcon,
  Globe02Icon,
  Image01Icon,
  Invoice01Icon,
  Leaf01Icon,
  Mail01Icon,
  MailAtSign01Icon,
  Megaphone01Icon,
  Megaphone02Icon,
  Moon01Icon,
  PaintBoardIcon,
  PaintBrush01Icon,
  PieChartIcon,
  Rocket01Icon,
  Settings01Icon,
  SourceCodeIcon,
  SparklesIcon,
  StarIcon,
  Store01Icon,
  Sun01Icon,
  Target01Icon,
  Task01Icon,
  UserAdd01Icon,
  UserGroupIcon,
  UserIcon,
  UserMultiple02Icon,
  Video01Icon,
  Wrench01Icon,
} from '@hugeicons/core-free-icons'

/** A glyph of the icon set, as its React component draws it. */
export type FlowIconGlyph = typeof Folder01Icon

/** The icon ids a flow (or a group) may carry: the icon set's names of the glyphs. */
export type FlowIconId =
  | 'Folder01Icon'
  | 'Folder02Icon'
  | 'File01Icon'
  | 'FileAttachmentIcon'
  | 'Archive01Icon'
  | 'Briefcase01Icon'
  | 'Briefcase02Icon'
  | 'Building01Icon'
  | 'Building03Icon'
  | 'Store01Icon'
  | 'UserIcon'
  | 'UserGroupIcon'
  | 'UserMultiple02Icon'
  | 'UserAdd01Icon'
  | 'Mail01Icon'
  | 'MailAtSign01Icon'
  | 'CallIcon'
  | 'Megaphone01Icon'
  | 'CheckmarkSquare01Icon'
  | 'Task01Icon'
  | 'Calendar01Icon'
  | 'Clock01Icon'
  | 'Target01Icon'
  | 'PaintBrush01Icon'
  | 'PaintBoardIcon'
  | 'Image01Icon'
  | 'Camera01Icon'
  | 'Video01Icon'
  | 'SourceCodeIcon'
  | 'CommandLineIcon'
  | 'Bug01Icon'
  | 'GitBranchIcon'
  | 'ApiIcon'
  | 'DollarCircleIcon'
  | 'CreditCardIcon'
  | 'Invoice01Icon'
  | 'ChartIcon'
  | 'AnalyticsUpIcon'
  | 'Megaphone02Icon'
  | 'Rocket01Icon'
  | 'Globe02Icon'
  | 'StarIcon'
  | 'SparklesIcon'
  | 'PieChartIcon'
  | 'ChartLineData01Icon'
  | 'DashboardSquare01Icon'
  | 'Settings01Icon'
  | 'Wrench01Icon'
  | 'Leaf01Icon'
  | 'Sun01Icon'
  | 'Moon01Icon'
  | 'BulbIcon'
  | 'FlashIcon'

export interface FlowIcon {
  id: FlowIconId
  name: string
  icon: FlowIconGlyph
  keywords: string[]
}

const entry = (id: FlowIconId, icon: FlowIconGlyph, name: string, keywords: string): FlowIcon => ({
  id,
  name,
  icon,
  keywords: keywords.split(', '),
})

/** The catalogue in the order of the picker's grid; the first one is the default. */
export const FLOW_ICONS: readonly FlowIcon[] = [
  entry('Folder01Icon', Folder01Icon, 'Folder', 'folder, file, document, default, organize'),
  entry('Folder02Icon', Folder02Icon, 'Folder Alt', 'folder, file, document, organize'),
  entry('File01Icon', File01Icon, 'File', 'file, document, paper, note'),
  entry('FileAttachmentIcon', FileAttachmentIcon, 'Attachment', 'attachment, file, clip, document'),
  entry('Archive01Icon', Archive01Icon, 'Archive', 'archive, storage, box, backup'),
  entry('Briefcase01Icon', Briefcase01Icon, 'Briefcase', 'business, work, job, professional, career'),
  entry('Briefcase02Icon', Briefcase02Icon, 'Briefcase Alt', 'business, work, job, professional'),
  entry('Building01Icon', Building01Icon, 'Building', 'building, office, company, corporate, enterprise'),
  entry('Building03Icon', Building03Icon, 'Building Alt', 'building, office, company, tower'),
  entry('Store01Icon', Store01Icon, 'Store', 'store, shop, retail, commerce, ecommerce'),
  entry('UserIcon', UserIcon, 'User', 'user, person, profile, individual, member'),
  entry('UserGroupIcon', UserGroupIcon, 'Team', 'team, group, people, users, collaborate'),
  entry('UserMultiple02Icon', UserMultiple02Icon, 'Users', 'users, people, group, community'),
  entry('UserAdd01Icon', UserAdd01Icon, 'Add User', 'add, user, invite, new, member'),
  entry('Mail01Icon', Mail01Icon, 'Email', 'email, mail, message, inbox, communication'),
  entry('MailAtSign01Icon', MailAtSign01Icon, 'Email At', 'email, mail, at, contact'),
  entry('CallIcon', CallIcon, 'Phone', 'phone, call, contact, mobile, communication'),
  entry('Megaphone01Icon', Megaphone01Icon, 'Megaphone', 'megaphone, announce, broadcast, marketing'),
  entry('CheckmarkSquare01Icon', CheckmarkSquare01Icon, 'Checklist', 'checklist, task, todo, complete, done'),
  entry('Task01Icon', Task01Icon, 'Task', 'task, clipboard, list, todo, work'),
  entry('Calendar01Icon', Calendar01Icon, 'Calendar', 'calendar, date, schedule, event, planning'),
  entry('Clock01Icon', Clock01Icon, 'Clock', 'clock, time, schedule, deadline, timesheet'),
  entry('Target01Icon', Target01Icon, 'Target', 'target, goal, objective, focus, aim'),
  entry('PaintBrush01Icon', PaintBrush01Icon, 'Paint Brush', 'paint, brush, design, art, creative'),
  entry('PaintBoardIcon', PaintBoardIcon, 'Palette', 'palette, color, design, art, creative'),
  entry('Image01Icon', Image01Icon, 'Image', 'image, photo, picture, media, gallery'),
  entry('Camera01Icon', Camera01Icon, 'Camera', 'camera, photo, photography, media, capture'),
  entry('Video01Icon', Video01Icon, 'Video', 'video, media, film, movie, record'),
  entry('SourceCodeIcon', SourceCodeIcon, 'Code', 'code, development, programming, software, tech'),
  entry('CommandLineIcon', CommandLineIcon, 'Terminal', 'terminal, command, console, cli, dev'),
  entry('Bug01Icon', Bug01Icon, 'Bug', 'bug, issue, debug, error, fix'),
  entry('GitBranchIcon', GitBranchIcon, 'Git Branch', 'git, branch, version, code, repository'),
  entry('ApiIcon', ApiIcon, 'API', 'api, integration, connect, data, service'),
  entry('DollarCircleIcon', DollarCircleIcon, 'Dollar', 'dollar, money, finance, payment, currency'),
  entry('CreditCardIcon', CreditCardIcon, 'Credit Card', 'credit, card, payment, finance, billing'),
  entry('Invoice01Icon', Invoice01Icon, 'Invoice', 'invoice, bill, receipt, finance, accounting'),
  entry('ChartIcon', ChartIcon, 'Chart', 'chart, graph, analytics, data, statistics'),
  entry('AnalyticsUpIcon', AnalyticsUpIcon, 'Growth', 'growth, analytics, increase, trend, up'),
  entry('Megaphone02Icon', Megaphone02Icon, 'Campaign', 'campaign, marketing, announce, promote, advertise'),
  entry('Rocket01Icon', Rocket01Icon, 'Rocket', 'rocket, launch, startup, growth, fast'),
  entry('Globe02Icon', Globe02Icon, 'Globe', 'globe, world, global, international, web'),
  entry('StarIcon', StarIcon, 'Star', 'star, favorite, rating, important, featured'),
  entry('SparklesIcon', SparklesIcon, 'Sparkles', 'sparkles, new, magic, special, highlight'),
  entry('PieChartIcon', PieChartIcon, 'Pie Chart', 'pie, chart, analytics, data, report'),
  entry('ChartLineData01Icon', ChartLineData01Icon, 'Line Chart', 'line, chart, trend, analytics, data'),
  entry(
    'DashboardSquare01Icon',
    DashboardSquare01Icon,
    'Dashboard',
    'dashboard, overview, metrics, analytics, monitor',
  ),
  entry('Settings01Icon', Settings01Icon, 'Settings', 'settings, config, preferences, options, gear'),
  entry('Wrench01Icon', Wrench01Icon, 'Wrench', 'wrench, tool, fix, repair, maintenance, tools'),
  entry('Leaf01Icon', Leaf01Icon, 'Leaf', 'leaf, nature, eco, green, organic'),
  entry('Sun01Icon', Sun01Icon, 'Sun', 'sun, day, bright, light, energy'),
  entry('Moon01Icon', Moon01Icon, 'Moon', 'moon, night, dark, sleep, rest'),
  entry('BulbIcon', BulbIcon, 'Lightbulb', 'lightbulb, idea, innovation, think, creative, bulb'),
  entry('FlashIcon', FlashIcon, 'Flash', 'flash, lightning, fast, power, energy'),
]

export const DEFAULT_FLOW_ICON: FlowIconId = 'Folder01Icon'

const BY_ID = new Map<string, FlowIcon>(FLOW_ICONS.map((icon) => [icon.id, icon]))

/** The catalogue entry of an id, or none for an id outside it. */
export function findFlowIcon(id: string | null | undefined): FlowIcon | undefined {
  return id ? BY_ID.get(id) : undefined
}

/** The glyph of a stored icon id; the default's for an empty id or one outside the catalogue. */
export function getFlowIcon(id: string | null | undefined): FlowIconGlyph {
  return (findFlowIcon(id) ?? (BY_ID.get(DEFAULT_FLOW_ICON) as FlowIcon)).icon
}

/**
 * Entries whose name or one of whose keywords contains the query (trimmed, any case), in catalogue
 * order; `shownName`, when given, is the name in the reader's language, searched as well.
 */
export function searchFlowIcons(query: string, shownName?: (id: FlowIconId) => string): readonly FlowIcon[] {
  const needle = query.trim().toLowerCase()
  if (!needle) return FLOW_ICONS
  return FLOW_ICONS.filter(
    (icon) =>
      icon.name.toLowerCase().includes(needle) ||
      icon.keywords.some((word) => word.includes(needle)) ||
      (shownName?.(icon.id).toLowerCase().includes(needle) ?? false),
  )
}
