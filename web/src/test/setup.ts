import '@testing-library/jest-dom/vitest'
import { cleanup, configure } from '@testing-library/react'
import { afterEach } from 'vitest'
import { addSignedInTextsOnEveryStart } from './signed-in-texts'

// A busy machine renders a lazy page or settles a query in more than the library's default second.
configure({ asyncUtilTimeout: 5_000 })

// Every test sees the whole English table.
addSignedInTextsOnEveryStart(true)

afterEach(() => {
  cleanup()
  globalThis.localStorage?.clear()
})
