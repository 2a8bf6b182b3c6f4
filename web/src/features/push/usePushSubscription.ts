import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query'
import { useCallback, useEffect, useState } from 'react'
import { backendClient } from '@/lib/backend-client'
import type { Database } from '@/lib/database.types'
import { useUserId } from '@/stores/signed-in-user'
import { pushSubscriptionKeys } from './push-subscription-keys'
import { useServiceWorker } from './useServiceWorker'

export type PushSubscriptionRow = Database['public']['Tables']['kb_push_subscriptions']['Row']

export const PUSH_NOT_AVAILABLE = 'Push notifications not available'

// Push registration is switched off in this release, whatever the browser offers.
const PUSH_SUPPORTED = false

export interface PushSubscriptionState {
  isSupported: boolean
  /** The worker is ready and push is supported. */
  isReady: boolean
  permission: NotificationPermission
  /** The browser holds a push subscription. */
  isSubscribed: boolean
  requestPermission: () => Promise<NotificationPermission>
  subscribe: () => Promise<void>
  unsubscribe: () => Promise<void>
  isSubscribing: boolean
  isUnsubscribing: boolean
  /** The last failure of subscribe or unsubscribe. */
  error: Error | null
}

const hasNotifications = () => typeof Notification !== 'undefined'

async function readSubscription(userId: string | undefined): Promise<PushSubscriptionRow | null> {
  if (!userId) return null
  const { data, error } = await backendClient
    .from('kb_push_subscriptions')
    .select('*')
    .eq('user_id', userId)
    .eq('device_type', 'web')
    .single()
  if (error?.code === 'PGRST116') return null
  if (error) throw error
  return data
}

/** The state of this browser's web push subscription; push is never available in the shell. */
export function usePushSubscription(): PushSubscriptionState {
  const cache = useQueryClient()
  const userId = useUserId()
  const { registration, isReady: workerReady } = useServiceWorker()
  const [permission, setPermission] = useState<NotificationPermission>(() =>
    hasNotifications() ? Notification.permission : 'default',
  )
  const [isSubscribed, setIsSubscribed] = useState(false)
  const [error, setError] = useState<Error | null>(null)

  useEffect(() => {
    console.warn('[Push] VAPID public key not configured')
  }, [])

  const stored = useQuery({
    queryKey: pushSubscriptionKeys.user(userId),
    queryFn: () => readSubscription(userId),
    enabled: !!userId,
  })

  useEffect(() => {
    if (!registration || !workerReady) return
    let active = true
    void registration.pushManager?.getSubscription().then(
      (subscription) => active && setIsSubscribed(subscription !== null),
      () => active && setIsSubscribed(false),
    )
    return () => {
      active = false
    }
  }, [registration, workerReady, stored.data])

  const requestPermission = useCallback(async () => {
    if (!hasNotifications()) return 'denied' as const
    const answer = await Notification.requestPermission()
    setPermission(answer)
    return answer
  }, [])

  const subscription = useMutation({
    mutationFn: async () => {
      throw new Error(PUSH_NOT_AVAILABLE)
    },
    onError: (failure) => setError(failure),
  })

  const removal = useMutation({
    mutationFn: async () => {
      if (!registration || !userId) throw new Error(PUSH_NOT_AVAILABLE)
      const held = await registration.pushManager.getSubscription()
      if (!held) return
      await held.unsubscribe()
      const { error: failure } = await backendClient
        .from('kb_push_subscriptions')
        .delete()
        .eq('user_id', userId)
        .eq('endpoint', held.endpoint)
      if (failure) throw failure
    },
    onSuccess: () => {
      setIsSubscribed(false)
      return cache.invalidateQueries({ queryKey: pushSubscriptionKeys.user(userId) })
    },
    onError: (failure) => setError(failure),
  })

  return {
    isSupported: PUSH_SUPPORTED,
    isReady: workerReady && PUSH_SUPPORTED,
    permission,
    isSubscribed,
    requestPermission,
    subscribe: subscription.mutateAsync,
    unsubscribe: removal.mutateAsync,
    isSubscribing: subscription.isPending,
    isUnsubscribing: removal.isPending,
    error,
  }
}
