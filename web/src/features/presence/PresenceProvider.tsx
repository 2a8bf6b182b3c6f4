import { useEffect, type ReactNode } from 'react'
import { usePresenceHeartbeat } from './usePresenceHeartbeat'

interface PresenceProviderProps {
  children: ReactNode
  /** The task of the person's running timer, null for none, undefined while it is not known yet. */
  currentTaskId: string | null | undefined
}

/** Keeps the person's presence written while a workspace is open, with the task they time. */
export function PresenceProvider({ children, currentTaskId }: PresenceProviderProps) {
  const { setCurrentTask } = usePresenceHeartbeat()
  useEffect(() => {
    if (currentTaskId !== undefined) void setCurrentTask(currentTaskId)
  }, [currentTaskId, setCurrentTask])
  return children
}
