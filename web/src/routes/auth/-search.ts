/** A callback field as it came in; an empty value (or none) becomes null. */
function callbackField(value: unknown): string | null {
  if (value === undefined || value === null || value === '') return null
  if (typeof value === 'string') return value
  // The router reads number- or boolean-like query texts as values; they stand for their text.
  if (typeof value === 'number' || typeof value === 'boolean') return String(value)
  return null
}

export interface CallbackSearch {
  code: string | null
  error: string | null
  error_description: string | null
  access_token: string | null
  refresh_token: string | null
}

/** What the address may carry: any field may be missing or of any kind. */
export type CallbackSearchInput = Partial<Record<keyof CallbackSearch, unknown>>

// A plain function rather than a schema library: these rules run in the entry script, which the
// sign-in screen waits for.
export function validateCallbackSearch(search: CallbackSearchInput): CallbackSearch {
  return {
    code: callbackField(search.code),
    error: callbackField(search.error),
    error_description: callbackField(search.error_description),
    access_token: callbackField(search.access_token),
    refresh_token: callbackField(search.refresh_token),
  }
}

export const CALLBACK_SEARCH_NONE = {
  code: null,
  error: null,
  error_description: null,
  access_token: null,
  refresh_token: null,
} as const satisfies CallbackSearch
