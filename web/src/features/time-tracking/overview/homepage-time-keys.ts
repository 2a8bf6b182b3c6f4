import { HOMEPAGE_TIME_ROOT } from '@/features/time-tracking/time-tracking-keys'

export const homepageTimeKeys = {
  all: HOMEPAGE_TIME_ROOT,
  stats: (userId: string | undefined, workspaceId: string | null) =>
    [...HOMEPAGE_TIME_ROOT, 'stats', userId ?? '', workspaceId ?? 'all'] as const,
}

export const timeObjectiveKeys = {
  all: ['time-objectives'] as const,
  of: (userId: string | undefined, workspaceId: string | null) =>
    ['time-objectives', userId ?? '', workspaceId ?? ''] as const,
}
