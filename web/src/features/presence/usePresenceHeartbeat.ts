import { useCallback, useEffect, useRef } from 'react'
import { sessionToken } from '@/lib/backend-auth'
import { PRESENCE_HEARTBEAT_MS } from '@/entities/presence/presence-map'
import { onWindowCloseRequested } from '@/lib/desktop-shell'
import { beforeSignOut } from '@/lib/sign-out-tasks'
import { useAuthStore } from '@/stores/auth-store'
import { useWorkspaceStore } from '@/stores/workspace'
import { sendOfflineOnUnload, writeOffline, writePresence } from './presence-writes'
import { useUserId } from '@/stores/signed-in-user'

/**
 * Writes the signed-in person's presence in the current workspace: online at once and every 30 s
 * while the page is visible, offline when it is left, closed, or the person signs out.
 */
export function usePresenceHeartbeat() {
  const userId = useUserId()
  const workspaceId = useWorkspaceStore((state) => state.currentWorkspaceId)
  const currentTask = useRef<string | null>(null)

  const write = useCallback(
    async (isOnline: boolean) => {
      if (!userId || !workspaceId) return
      // Every reader's map, this page's too, learns of the write from its change event.
      await writePresence({ userId, workspaceId, isOnline, currentTaskId: currentTask.current })
    },
    [userId, workspaceId],
  )

  const goOnline = useCallback(() => write(true), [write])

  const goOffline = useCallback(async () => {
    if (!userId) return
    await writeOffline(userId)
  }, [userId])

  const setCurrentTask = useCallback(
    (taskId: string | null) => {
      currentTask.current = taskId
      return write(true)
    },
    [write],
  )

  useEffect(() => {
    if (!userId || !workspaceId) return
    let timer: number | undefined
    const stopBeat = () => {
      window.clearInterval(timer)
      timer = undefined
    }
    const startBeat = () => {
      stopBeat()
      void goOnline()
      timer = window.setInterval(() => void goOnline(), PRESENCE_HEARTBEAT_MS)
    }
    const onVisibility = () => (document.hidden ? stopBeat() : startBeat())
    const onPageHide = () => {
      const accessToken = sessionToken.current()
      if (accessToken) sendOfflineOnUnload(userId, accessToken)
    }
    const unregister = beforeSignOut(goOffline)
    // In the desktop window the close waits for this write, queued after any still on its way.
    const stopCloseWatch = onWindowCloseRequested(goOffline)

    startBeat()
    document.addEventListener('visibilitychange', onVisibility)
    window.addEventListener('pagehide', onPageHide)
    return () => {
      stopBeat()
      document.removeEventListener('visibilitychange', onVisibility)
      window.removeEventListener('pagehide', onPageHide)
      unregister()
      stopCloseWatch()
      // After a sign-out the session is gone; the sign-out wrote "offline" while it still had one.
      if (useAuthStore.getState().user?.id === userId) void goOffline()
    }
  }, [userId, workspaceId, goOnline, goOffline])

  return { setCurrentTask, goOnline, goOffline }
}
