import type { ReactNode } from 'react'
import { PresenceProvider } from '@/features/presence/PresenceProvider'
import { useActiveTimer } from '@/features/time-tracking/time-tracking-hooks'

/** Presence around a workspace's pages, publishing the task of the running timer. */
export function WorkspacePresence({ children }: { children: ReactNode }) {
  const { data: running, isSuccess } = useActiveTimer()
  return (
    <PresenceProvider currentTaskId={isSuccess ? (running?.task_id ?? null) : undefined}>
      {children}
    </PresenceProvider>
  )
}
