/** The cache keys of the signed-in user's notifications; the empty id stands for nobody. */
export const notificationKeys = {
  all: ['notifications'] as const,
  list: (userId: string | undefined) => ['notifications', 'list', userId ?? ''] as const,
  unread: (userId: string | undefined) => ['notifications', 'unread', userId ?? ''] as const,
  unreadExcludingDMs: (userId: string | undefined) =>
    ['notifications', 'unread-no-dm', userId ?? ''] as const,
  dmCounts: (userId: string | undefined) => ['notifications', 'dm-counts', userId ?? ''] as const,
}

/** The four keys every change of a user's rows makes stale. */
export const userNotificationKeys = (userId: string | undefined) => [
  notificationKeys.list(userId),
  notificationKeys.unread(userId),
  notificationKeys.unreadExcludingDMs(userId),
  notificationKeys.dmCounts(userId),
]
