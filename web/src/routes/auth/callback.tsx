import { createFileRoute, stripSearchParams } from '@tanstack/react-router'
import { AuthCallbackPage } from '@/features/auth/AuthCallbackPage'
import { CALLBACK_SEARCH_NONE, callbackSearchSchema } from './-search'

export const Route = createFileRoute('/auth/callback')({
  validateSearch: callbackSearchSchema,
  // Missing fields read as null but never appear in the address as the text "null".
  search: { middlewares: [stripSearchParams(CALLBACK_SEARCH_NONE)] },
  component: AuthCallbackPage,
})
