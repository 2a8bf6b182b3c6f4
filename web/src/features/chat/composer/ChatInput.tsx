import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type ClipboardEvent,
  type DragEvent,
  type KeyboardEvent,
} from 'react'
import { useTranslation } from 'react-i18next'
import { textDirection } from '@/lib/text-direction'
import { cn } from '@/lib/utils'
import type { MentionCandidate } from '@/features/chat/api/chat-types'
import { PendingImageStrip } from '@/features/chat/images/PendingImageStrip'
import { ComposerFooter, FormattingToolbar } from './ComposerControls'
import { isPreparing, isSendable, type PendingImage } from './draft-store'
import { MarkdownTextarea, type MarkdownTextareaHandle } from './MarkdownTextarea'

export interface ChatInputProps {
  value: string
  onChange(value: string): void
  onSubmit(): void
  placeholder?: string
  disabled?: boolean
  isLoading?: boolean
  rows?: number
  showSendButton?: boolean
  enableMarkdown?: boolean
  enableImageUpload?: boolean
  pendingImages?: PendingImage[]
  onImagesChange?(files: File[]): void
  onRemoveImage?(id: string): void
  onClearImages?(): void
  className?: string
  textareaClassName?: string
  workspaceMembers?: MentionCandidate[]
  showChannelMention?: boolean
}

const imageFiles = (files: Iterable<File>) => [...files].filter((file) => file.type.startsWith('image/'))

/** The input frame: pending pictures, formatting toolbar, the text box and the send button. */
export function ChatInput({
  value,
  onChange,
  onSubmit,
  placeholder,
  disabled = false,
  isLoading = false,
  rows = 2,
  showSendButton = true,
  enableMarkdown = false,
  enableImageUpload = false,
  pendingImages = [],
  onImagesChange,
  onRemoveImage,
  onClearImages,
  className,
  textareaClassName,
  workspaceMembers,
  showChannelMention = false,
}: ChatInputProps) {
  const { t } = useTranslation()
  const editor = useRef<MarkdownTextareaHandle>(null)
  const plain = useRef<HTMLTextAreaElement>(null)
  const [dragging, setDragging] = useState(false)
  const hadText = useRef(value !== '')

  // Pictures still being re-encoded count: the host sends them once they are ready.
  const images = pendingImages.some((image) => isSendable(image) || isPreparing(image))
  const canSend = (value.trim() !== '' || images) && !isLoading && !disabled

  // The host hands a new handler with every draw; the memoised footer keeps one that calls the latest.
  const latestSubmit = useRef(onSubmit)
  useEffect(() => {
    latestSubmit.current = onSubmit
  })
  const submit = useCallback(() => latestSubmit.current(), [])

  useEffect(() => {
    // After a send empties the box, writing goes on in it.
    if (hadText.current && value === '') (editor.current ?? plain.current)?.focus()
    hadText.current = value !== ''
  }, [value])

  const submitOnEnter = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
      event.preventDefault()
      if (canSend) onSubmit()
    }
  }

  const takesImages = enableImageUpload && !!onImagesChange
  const onPaste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    if (!takesImages) return
    const files = imageFiles(
      [...event.clipboardData.items].map((item) => item.getAsFile()).filter((file): file is File => !!file),
    )
    if (files.length === 0) return
    event.preventDefault()
    onImagesChange?.(files)
  }
  const dragHasImages = (event: DragEvent) =>
    [...event.dataTransfer.items].some((item) => item.kind === 'file' && item.type.startsWith('image/'))

  return (
    <div
      data-slot="chat-input"
      className={cn('relative flex flex-col rounded-lg border bg-background', className)}
      onDragOver={(event) => {
        if (!takesImages || !dragHasImages(event)) return
        event.preventDefault()
        setDragging(true)
      }}
      onDragLeave={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDragging(false)
      }}
      onDrop={(event) => {
        if (!takesImages) return
        event.preventDefault()
        setDragging(false)
        const files = imageFiles(event.dataTransfer.files)
        if (files.length > 0) onImagesChange?.(files)
      }}
    >
      {pendingImages.length > 0 ? (
        <PendingImageStrip
          images={pendingImages}
          onRemove={(id) => onRemoveImage?.(id)}
          onClear={() => onClearImages?.()}
          disabled={disabled || isLoading}
        />
      ) : null}
      {enableMarkdown ? <FormattingToolbar editor={editor} disabled={disabled} /> : null}
      {enableMarkdown ? (
        <MarkdownTextarea
          ref={editor}
          value={value}
          onChange={onChange}
          onKeyDown={submitOnEnter}
          onPaste={onPaste}
          placeholder={placeholder ?? t('messages.placeholder')}
          disabled={disabled}
          rows={rows}
          textareaClassName={textareaClassName}
          workspaceMembers={workspaceMembers}
          showChannelMention={showChannelMention}
        />
      ) : (
        <textarea
          ref={plain}
          value={value}
          rows={rows}
          dir={textDirection(value)}
          disabled={disabled}
          placeholder={placeholder ?? t('messages.placeholder')}
          className={cn(
            'min-h-15 w-full resize-none bg-transparent px-3 py-2 text-sm outline-none',
            textareaClassName,
          )}
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={submitOnEnter}
          onPaste={onPaste}
        />
      )}
      <ComposerFooter
        editor={editor}
        disabled={disabled}
        enableMarkdown={enableMarkdown}
        showSendButton={showSendButton}
        canSend={canSend}
        busy={isLoading}
        onSubmit={submit}
      />
      {dragging ? (
        <div className="pointer-events-none absolute inset-0 flex items-center justify-center rounded-lg border-2 border-dashed border-primary bg-background/80 text-sm">
          {t('messages.dropImages')}
        </div>
      ) : null}
    </div>
  )
}
