import type { StoreApi } from 'zustand'
import { createUserStore } from '@/lib/user-store'

export type PendingImageStatus = 'pending' | 'compressing' | 'uploading' | 'complete' | 'error'

export interface PendingImage {
  id: string
  file: File
  preview: string
  status: PendingImageStatus
  progress: number
  compressed?: { blob: Blob; width: number; height: number }
  uploaded?: { storagePath: string; publicUrl: string }
  error?: string
}

/**
 * A picture Send takes: re-encoded and not stored yet. One whose upload failed is tried again;
 * one that could not be re-encoded stays in the strip with its error until it is removed.
 */
export const isSendable = (image: PendingImage): boolean =>
  !!image.compressed && (image.status === 'pending' || image.status === 'error')

/** A picture still being re-encoded: Send waits for it. */
export const isPreparing = (image: PendingImage): boolean =>
  !image.compressed && (image.status === 'pending' || image.status === 'compressing')

export interface Draft {
  text: string
  images: PendingImage[]
}

const EMPTY: Draft = { text: '', images: [] }

interface DraftState {
  drafts: Record<string, Draft>
  setText(key: string, text: string): void
  setImages(key: string, change: (images: PendingImage[]) => PendingImage[]): void
  updateImage(key: string, id: string, patch: Partial<PendingImage>): void
}

/** Unsent messages are one user's words: on a change of user they go, with their pictures' previews. */
function clearDrafts(store: StoreApi<DraftState>): void {
  for (const draft of Object.values(store.getState().drafts))
    for (const image of draft.images) URL.revokeObjectURL(image.preview)
  store.setState({ drafts: {} })
}

/**
 * Unsent text and pictures per conversation (and per thread), kept while the user visits other
 * conversations, so what was written for one is never sent to another.
 */
export const useDraftStore = createUserStore<DraftState>(clearDrafts)((set) => ({
  drafts: {},
  setText: (key, text) =>
    set((state) => ({ drafts: { ...state.drafts, [key]: { ...(state.drafts[key] ?? EMPTY), text } } })),
  setImages: (key, change) =>
    set((state) => {
      const draft = state.drafts[key] ?? EMPTY
      return { drafts: { ...state.drafts, [key]: { ...draft, images: change(draft.images) } } }
    }),
  updateImage: (key, id, patch) =>
    set((state) => {
      const draft = state.drafts[key]
      if (!draft) return state
      return {
        drafts: {
          ...state.drafts,
          [key]: {
            ...draft,
            images: draft.images.map((image) => (image.id === id ? { ...image, ...patch } : image)),
          },
        },
      }
    }),
}))

/**
 * What stays in the box once a text is sent while the box stayed open for writing: nothing when
 * it still holds just that text, what was typed after it when it begins with it, and all of it
 * when the sent part itself was changed (what was sent can no longer be told apart).
 */
export function draftAfterSend(draft: string, sent: string): string {
  if (draft === sent) return ''
  if (sent !== '' && draft.startsWith(sent)) return draft.slice(sent.length).replace(/^\s+/, '')
  return draft
}

export const draftKey = (channelId: string, parentMessageId?: string | null) =>
  parentMessageId ? `${channelId}:${parentMessageId}` : channelId

export function useDraft(key: string): Draft {
  return useDraftStore((state) => state.drafts[key] ?? EMPTY)
}
