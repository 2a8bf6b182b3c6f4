import { BubbleChatIcon, ClipboardIcon, Message01Icon, Notification01Icon } from '@hugeicons/core-free-icons'

/** Each type's icon and colours (a tinted circle, a stronger icon, lighter in the dark theme). */
const LOOKS = {
  mention: {
    icon: Message01Icon,
    className: 'bg-blue-100 text-blue-600 dark:bg-blue-900/40 dark:text-blue-300',
  },
  dm: {
    icon: BubbleChatIcon,
    className: 'bg-purple-100 text-purple-600 dark:bg-purple-900/40 dark:text-purple-300',
  },
  task_assigned: {
    icon: ClipboardIcon,
    className: 'bg-green-100 text-green-600 dark:bg-green-900/40 dark:text-green-300',
  },
  other: {
    icon: Notification01Icon,
    className: 'bg-gray-100 text-gray-600 dark:bg-gray-800 dark:text-gray-300',
  },
}

export function notificationLook(type: string) {
  return type === 'mention' || type === 'dm' || type === 'task_assigned' ? LOOKS[type] : LOOKS.other
}
