import { createFileRoute, stripSearchParams, type SearchSchemaInput } from '@tanstack/react-router'
import { AuthCallbackPage } from '@/features/auth/AuthCallbackPage'
import { CALLBACK_SEARCH_NONE, validateCallbackSearch, type CallbackSearchInput } from './-search'

export const Route = createFileRoute('/auth/callback')({
  // The address may leave every field out; the page reads them all, as null when missing.
  validateSearch: (search: CallbackSearchInput & SearchSchemaInput) => validateCallbackSearch(search),
  // Missing fields read as null but never appear in the address as the text "null".
  search: { middlewares: [stripSearchParams(CALLBACK_SEARCH_NONE)] },
  component: AuthCallbackPage,
})
