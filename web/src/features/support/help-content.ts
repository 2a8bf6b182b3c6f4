import { Rocket01Icon, Settings02Icon, Task01Icon, UserGroupIcon } from '@hugeicons/core-free-icons'

export const FAQ_ITEMS = [
  {
    id: 'getting-started',
    questionKey: 'support.faq.gettingStarted.question',
    answerKey: 'support.faq.gettingStarted.answer',
  },
  {
    id: 'create-flow',
    questionKey: 'support.faq.createFlow.question',
    answerKey: 'support.faq.createFlow.answer',
  },
  {
    id: 'invite-members',
    questionKey: 'support.faq.inviteMembers.question',
    answerKey: 'support.faq.inviteMembers.answer',
  },
  {
    id: 'track-time',
    questionKey: 'support.faq.trackTime.question',
    answerKey: 'support.faq.trackTime.answer',
  },
] as const

export const HELP_CATEGORIES = [
  {
    id: 'getting-started',
    titleKey: 'support.categories.gettingStarted',
    descriptionKey: 'support.categories.gettingStartedDesc',
    articles: 8,
    icon: Rocket01Icon,
  },
  {
    id: 'flows',
    titleKey: 'support.categories.flows',
    descriptionKey: 'support.categories.flowsDesc',
    articles: 12,
    icon: Task01Icon,
  },
  {
    id: 'team',
    titleKey: 'support.categories.team',
    descriptionKey: 'support.categories.teamDesc',
    articles: 6,
    icon: UserGroupIcon,
  },
  {
    id: 'settings',
    titleKey: 'support.categories.settings',
    descriptionKey: 'support.categories.settingsDesc',
    articles: 10,
    icon: Settings02Icon,
  },
] as const

export type FaqItem = (typeof FAQ_ITEMS)[number]

/** The questions whose translated question or answer holds the search, ignoring case. */
export function matchingFaqItems(search: string, translate: (key: string) => string): FaqItem[] {
  const needle = search.toLocaleLowerCase()
  return FAQ_ITEMS.filter(
    (item) =>
      translate(item.questionKey).toLocaleLowerCase().includes(needle) ||
      translate(item.answerKey).toLocaleLowerCase().includes(needle),
  )
}
