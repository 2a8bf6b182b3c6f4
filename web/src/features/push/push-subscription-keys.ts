export const pushSubscriptionKeys = {
  all: ['push-subscription'] as const,
  user: (userId: string | undefined) => ['push-subscription', userId ?? ''] as const,
}
