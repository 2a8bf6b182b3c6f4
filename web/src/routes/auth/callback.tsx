import { createFileRoute } from '@tanstack/react-router'
import { AuthCallbackPage } from '@/features/auth/AuthCallbackPage'
import { callbackSearchSchema } from '../-search'

export const Route = createFileRoute('/auth/callback')({
  validateSearch: callbackSearchSchema,
  component: AuthCallbackPage,
})
